#pragma once
// The screens' text fields, made to act as Windows edit fields: they hold
// Windows-1252 text of any length (a character outside it enters as "?"), act
// on each typed Windows character as a Windows field does, and keep only the
// editing keys a Windows field has. They do not echo or route keys: the screen
// hands them each character after its key handler has seen it.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdint>

class QKeyEvent;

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

  static WindowsField* Of(QWidget* widget) { return dynamic_cast<WindowsField*>(widget); }
};

class LineField : public QLineEdit, public WindowsField {
  Q_OBJECT
 public:
  explicit LineField(const QString& text, QWidget* parent);
  void TypeCharacter(std::uint8_t c) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class MemoField : public QPlainTextEdit, public WindowsField {
  Q_OBJECT
 public:
  explicit MemoField(QWidget* parent);
  void TypeCharacter(std::uint8_t c) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
};
