/*
 * Maps document file names to files in one folder, and their bytes to the field's text and back.
 * The folder is worked out again at each call and nothing is kept between calls. A new text takes
 * its name from NewFileName, which creates no file, and then goes to Save. Failures come back as
 * text, not as exceptions: a full sentence from ReadDocument, a bare reason from Save.
 */
#include "Documents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "AboutText.h"
#include "DocumentText.h"

namespace documents {

namespace {
#ifdef Q_OS_WIN
constexpr const char* kLineBreak = "\r\n";
#else
constexpr const char* kLineBreak = "\n";
#endif
}  // namespace

QString Folder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Vozinda");
}

QStringList List() {
  QStringList names;
  const QFileInfoList files = QDir(Folder()).entryInfoList(QDir::Files | QDir::Readable, QDir::Time);
  // The suffix is what follows the last dot, in either case: "Carta.TXT" is listed, while a file
  // named just ".txt" has an empty base name and is left out.
  for (const QFileInfo& file : files)
    if (file.suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0 && !file.completeBaseName().isEmpty())
      names << file.fileName();
  return names;
}

Read ReadDocument(const QString& fileName) {
  const QString path = QDir(Folder()).filePath(fileName);
  Read read;
  try {
    const std::string bytes = ReadFileBytes(QFile::encodeName(QDir::toNativeSeparators(path)).toStdString());
    const documenttext::Decoded decoded = documenttext::Decode(bytes);
    read.text = QString::fromStdU16String(decoded.text);
    read.replaced = decoded.replaced;
  } catch (const InOutError& error) {
    read.failure = QString::fromUtf8("O documento %1 não pôde ser lido: %2.")
                       .arg(QDir::toNativeSeparators(path), QString::fromStdString(ReadFailureInWords(error)));
  }
  return read;
}

QString NewFileName(const QString& text, const QDate& date) {
  const std::u16string name = documenttext::NameFromText(text.toStdU16String(), date.year(), date.month(), date.day());
  const QDir folder(Folder());
  // Takes the first free number: with the plain name and "(2)" on disk, n reaches 3.
  for (int n = 1;; ++n) {
    const QString file = QString::fromStdU16String(documenttext::NumberedFileName(name, n));
    if (!QFileInfo::exists(folder.filePath(file))) return file;
  }
}

QString Save(const QString& fileName, const QString& text) {
  if (!QDir().mkpath(Folder()))
    return QString::fromUtf8("a pasta %1 não pôde ser criada").arg(QDir::toNativeSeparators(Folder()));
  QSaveFile file(QDir(Folder()).filePath(fileName));
  const std::string bytes = documenttext::ToUtf8(text.toStdU16String(), kLineBreak);
  // The bytes go to a temporary file that replaces the document only at commit; returning earlier
  // discards it.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
      !file.commit())
    return file.errorString();
  return {};
}

}  // namespace documents
