#pragma once
// The screens' text fields, made to act as Windows edit fields: they hold
// Windows-1252 text of any length (a character outside it enters as "?"), act
// on each typed Windows character as a Windows field does, and keep only the
// editing keys a Windows field has. They do not echo or route keys: the screen
// hands them each character after its key handler has seen it, and hears from
// them each editing key they acted on, with their state before and after it.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdint>
#include <functional>
#include <vector>

#include "MemoParagraphs.h"

#include "EditSpeech.h"

class QKeyEvent;
class QTextCursor;

// A text with every character outside Windows-1252 (and the five codes it
// leaves undefined) replaced by "?", as a typed one is.
QString WindowsText(const QString& text);

// A key a Windows edit field acts on without typing a character: caret moves
// and selection (with Shift, by word with Ctrl), Delete (Shift+Delete cuts,
// Ctrl+Delete deletes a word), Shift+Insert pastes and Ctrl+Insert copies.
// The fields hand only these keys to Qt's own editing.
bool IsWindowsEditingKey(const QKeyEvent& event);

// What the two kinds of field share: typing one Windows-1252 character.
class WindowsField {
 public:
  virtual ~WindowsField() = default;
  // Acts on a typed character as a Windows field does: printable characters
  // replace the selection, Backspace deletes back, Enter and Ctrl+Enter break
  // the line in a multi-line field; Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z copy,
  // paste, cut and undo; other control characters do nothing.
  virtual void TypeCharacter(std::uint8_t c) = 0;

  // The field as what an edit says is decided from: read reads the text as it is when called.
  virtual editspeech::FieldState State() const = 0;

  // Told of every editing key (moves, Delete, Alt+Backspace) and Caps Lock once the
  // field has acted on it, with its state before (kept) and after.
  std::function<void(const editspeech::FieldState& before, const editspeech::FieldState& after,
                     const editspeech::Key& key)>
      onEditingKey;

  static WindowsField* Of(QWidget* widget) { return dynamic_cast<WindowsField*>(widget); }

 protected:
  // Acts on a key that is no typed character (act), telling onEditingKey about it.
  void EditingKeyPress(const QKeyEvent& event, const std::function<void()>& act);
};

class LineField : public QLineEdit, public WindowsField {
  Q_OBJECT
 public:
  explicit LineField(const QString& text, QWidget* parent);
  void TypeCharacter(std::uint8_t c) override;
  editspeech::FieldState State() const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::uint64_t revision_ = 0;  // counts the changes of the text
};

// A multi-line field. It holds a long paragraph in pieces joined by soft breaks
// (see MemoParagraphs.h), so a key typed into a megabyte costs what it costs in
// a short paragraph; its own edits keep the pieces sized, and its text, copies
// and positions leave the soft breaks out.
class MemoField : public QPlainTextEdit, public WindowsField {
  Q_OBJECT
 public:
  explicit MemoField(QWidget* parent);
  void TypeCharacter(std::uint8_t c) override;
  editspeech::FieldState State() const override;

  // The text as typed, each line break "\n"; the part between two positions of the
  // field, and the selection's.
  QString Text() const;
  QString TextBetween(int from, int to) const;
  QString SelectedText() const;
  // Replaces the whole text, with no undo step.
  void SetText(const QString& text);
  // Adds text at the end, its long lines going in as pieces, with no undo step;
  // the caret, the selection and the view stay where they are.
  void AppendText(const QString& text);
  // Replaces the whole text as one undo step (kept to Windows-1252), the caret at its start.
  void ReplaceText(const QString& text);
  // A position of the field as a position in Text(), and back.
  int TextPosition(int position) const;
  int FieldPosition(int textPosition) const;

 signals:
  // An edit was undone (Ctrl+Z, Alt+Backspace, the field's menu).
  void Undone();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;
  // A new width places the long paragraphs' pieces again where its wrapped lines end.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void EditingKey(QKeyEvent* event);
  // Replaces the selection with a text, its long lines going in as pieces, in one undo step.
  void InsertText(const QString& text);
  void InsertLines(const QStringList& lines);
  // Inserts lines at a cursor, replacing its selection, in one undo step; the cursor ends after them.
  void InsertLinesAt(QTextCursor& cursor, const QStringList& lines);
  // Makes an edit at the caret that may leave a piece empty or too long, followed
  // in the same undo step by the tidying of the blocks around the caret.
  void EditAndTidy(const std::function<void(QTextCursor&)>& edit);
  // Joins empty pieces to their neighbours and cuts blocks grown too long, from the
  // block before from to the block after to.
  void Tidy(int from, int to);
  // With no selection, moves the caret over a soft break it stands at, back or forward.
  void StepOverSoftBreak(bool back);
  qreal LineWidth() const;
  memoparagraphs::LineMeasure Measure(const QTextOption& option) const;
  // Moves the soft breaks of every paragraph in pieces to where lines of the
  // present width end, with the caret and selection kept on the same text.
  void PlacePiecesAgain();
  // Undoes the last edit. Moved soft breaks are an undo step of their own, which
  // is undone with the edit before it, and placed for the present width again.
  void UndoLastEdit();

  mutable qreal piecesWidth_ = 0;  // the line width the pieces were last measured for
  mutable memoparagraphs::SoftBreakIndex softBreaks_;  // for State(), which every key asks for twice
  std::vector<int> placings_;  // the undo stack's height just after each move of the pieces
};
