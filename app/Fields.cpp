#include "Fields.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "Cp1252.h"
#include "QtKeys.h"

QString WindowsText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;  // a character beyond the 16-bit range is one character, one "?"
      out += u'?';
    } else if (const auto byte = cp1252::fromUnicode(c.unicode()); byte && cp1252::isDefined(*byte)) {
      out += c;
    } else {
      out += u'?';
    }
  }
  return out;
}

namespace {

// Keeps a line edit's text in Windows-1252 whatever puts it there: typing,
// pasting, dropping or the program.
class WindowsTextValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    const QString before = input.left(pos);
    const QString fixedBefore = WindowsText(before);
    input = fixedBefore + WindowsText(input.mid(pos));
    pos = static_cast<int>(fixedBefore.size());
    return Acceptable;
  }
};

}  // namespace

bool IsWindowsEditingKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  if (mods & (Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (event.key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
      return true;
    case Qt::Key_Delete:
      return mods == Qt::NoModifier || mods == Qt::ShiftModifier || mods == Qt::ControlModifier;
    case Qt::Key_Insert:
      return mods == Qt::ShiftModifier || mods == Qt::ControlModifier;
    default:
      return false;
  }
}

namespace {

// Alt+Backspace undoes in a Windows field.
bool IsAltBackspace(const QKeyEvent& event) {
  return event.key() == Qt::Key_Backspace && (event.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

QString CharText(std::uint8_t c) { return QString(QChar(static_cast<char16_t>(cp1252::toUnicode(c)))); }

// The layout of a multi-line field. Lines wrap at word boundaries, and a word
// longer than a line is broken anywhere. Finding no word boundary in a run of
// many thousand characters makes that search cost the square of the run's
// length (a 1 MB word took minutes), so while the text holds a run longer
// than any line can hold, the whole text wraps anywhere: that run shows the
// same either way, and the search is skipped.
class MemoLayout : public QPlainTextDocumentLayout {
 public:
  static constexpr int kLongRun = 1000;

  using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

  void documentChanged(int from, int charsRemoved, int charsAdded) override {
    if (!adjusting_) {
      QTextOption option = document()->defaultTextOption();
      // A text without a long run can only gain one across the change, so a key
      // typed looks at the characters around it, not at the whole text.
      const bool longRun = option.wrapMode() == QTextOption::WrapAnywhere ? HasLongRun()
                                                                          : LongRunAround(from, from + charsAdded);
      const QTextOption::WrapMode wanted =
          longRun ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
      if (option.wrapMode() != wanted) {
        option.setWrapMode(wanted);
        adjusting_ = true;
        document()->setDefaultTextOption(option);  // lays the whole text out again
        adjusting_ = false;
        return;
      }
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
  }

 private:
  bool HasLongRun() const {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
      if (block.length() <= kLongRun) continue;
      const QString text = block.text();
      int run = 0;
      for (QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongRun) return true;
      }
    }
    return false;
  }

  // A run longer than kLongRun that reaches into [from, to]: it lies within kLongRun characters of it.
  bool LongRunAround(int from, int to) const {
    const int start = std::max(0, from - kLongRun - 1);
    const int end = std::min(document()->characterCount(), to + kLongRun + 1);
    int run = 0;
    for (int i = start; i < end; ++i) {
      run = document()->characterAt(i).isSpace() ? 0 : run + 1;  // a paragraph's end is a space too
      if (run > kLongRun) return true;
    }
    return false;
  }

  bool adjusting_ = false;
};

}  // namespace

LineField::LineField(const QString& text, QWidget* parent) : QLineEdit(parent) {
  setMaxLength(std::numeric_limits<int>::max());  // a Windows field holds text of any length
  setValidator(new WindowsTextValidator(this));
  setAcceptDrops(false);
  setText(text);
}

void LineField::TypeCharacter(std::uint8_t c) {
  if (isReadOnly()) return;
  switch (c) {
    case 8: backspace(); return;
    case 3: copy(); return;
    case 22: paste(); return;
    case 24: cut(); return;
    case 26: undo(); return;
    default:
      if (c >= 32 && c != 127) insert(CharText(c));
      return;  // Enter and the other control characters do nothing in a single-line field
  }
}

void LineField::keyPressEvent(QKeyEvent* event) {
  if (const auto c = WindowsCharFor(*event)) {
    TypeCharacter(*c);
  } else if (IsWindowsEditingKey(*event)) {
    QLineEdit::keyPressEvent(event);
  } else if (IsAltBackspace(*event)) {
    undo();
  } else {
    event->ignore();  // the desktop's own editing keys (Ctrl+K, Ctrl+U, ...) do nothing here
  }
}

// A middle click pastes the desktop's selection on Linux; a Windows field has no such paste.
void LineField::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) return event->accept();
  QLineEdit::mousePressEvent(event);
}

void LineField::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) return event->accept();
  QLineEdit::mouseReleaseEvent(event);
}

MemoField::MemoField(QWidget* parent) : QPlainTextEdit(parent) {
  auto* text = new QTextDocument(this);
  text->setDocumentLayout(new MemoLayout(text));
  setDocument(text);
  setAcceptDrops(false);
}

void MemoField::TypeCharacter(std::uint8_t c) {
  if (isReadOnly()) return;
  switch (c) {
    case 8: {
      QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
      QPlainTextEdit::keyPressEvent(&backspace);
      return;
    }
    case 10:
    case 13: {
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QPlainTextEdit::keyPressEvent(&enter);
      return;
    }
    case 9: insertPlainText(QStringLiteral("\t")); return;
    case 3: copy(); return;
    case 22: paste(); return;
    case 24: cut(); return;
    case 26: undo(); return;
    default:
      if (c < 32 || c == 127) return;  // other control characters do nothing in a Windows field
      if (const QString text = CharText(c); text[0].isPrint()) {
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QPlainTextEdit::keyPressEvent(&typed);
      } else {
        insertPlainText(text);
      }
      return;
  }
}

void MemoField::keyPressEvent(QKeyEvent* event) {
  if (const auto c = WindowsCharFor(*event)) {
    TypeCharacter(*c);
  } else if (IsWindowsEditingKey(*event)) {
    QPlainTextEdit::keyPressEvent(event);
  } else if (IsAltBackspace(*event)) {
    undo();
  } else {
    event->ignore();
  }
}

void MemoField::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) return event->accept();
  QPlainTextEdit::mousePressEvent(event);
}

void MemoField::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) return event->accept();
  QPlainTextEdit::mouseReleaseEvent(event);
}

void MemoField::insertFromMimeData(const QMimeData* source) {
  // An empty clipboard pastes nothing, and leaves the selection as it is.
  if (isReadOnly() || !source || !source->hasText() || source->text().isEmpty()) return;
  insertPlainText(WindowsText(source->text()));
  ensureCursorVisible();
}
