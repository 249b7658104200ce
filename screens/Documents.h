#pragma once
// The editor's documents on disk: the folder "Vozinda" in the user's documents
// folder, its documents newest first, reading one (through the guarded reader)
// and writing one whole with QSaveFile. What is said of them belongs to the screens.
#include <QDate>
#include <QString>
#include <QStringList>

namespace documents {

// QStandardPaths::DocumentsLocation + "/Vozinda"; made at the first save.
QString Folder();

// The file names of the documents (regular files ending in ".txt"), newest first.
QStringList List();

// A document read into the field's form; failure is set (and text empty) when it could not be read.
struct Read {
  QString text;
  bool replaced = false;  // characters the field cannot hold became "?"
  QString failure;
};
Read ReadDocument(const QString& fileName);

// The file name a new text is saved under: its first words and the date, numbered when taken.
QString NewFileName(const QString& text, const QDate& date);

// Writes the text whole (UTF-8) to the document, making the folder if need be.
// Returns the reason of a failure, empty on success; a failed write leaves the file as it was.
QString Save(const QString& fileName, const QString& text);

}  // namespace documents
