#include "Fields.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QValidator>
#include <algorithm>
#include <limits>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "Cp1252.h"
#include "MemoParagraphs.h"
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

// A field's text (already kept to Windows-1252) as Windows-1252 bytes, each line break "\n".
std::string WindowsBytes(QStringView text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) bytes += static_cast<char>(cp1252::fromUnicode(c.unicode()).value_or('?'));
  return bytes;
}

// Caps Lock's state once the key has been pressed. X11 hands over the modifiers
// as they were before the key, so Caps Lock was off when the lock bit was set.
bool CapsLockOnAfter(const QKeyEvent& event) {
#ifdef Q_OS_WIN
  (void)event;
  return GetKeyState(VK_CAPITAL) & 1;
#else
  constexpr quint32 kLockMask = 0x2;
  return !(event.nativeModifiers() & kLockMask);
#endif
}

// True when the text holds a run of more than kLongRun characters with no space.
constexpr int kLongRun = 1000;
bool HasLongRun(QStringView text) {
  int run = 0;
  for (QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongRun) return true;
  }
  return false;
}

// The layout of a multi-line field. Lines wrap at word boundaries, and a word
// longer than a line is broken anywhere. Finding no word boundary in a run of
// many thousand characters makes that search cost the square of the run's
// length (a 1 MB word took minutes), so while the text holds a run longer
// than any line can hold, the whole text wraps anywhere: that run shows the
// same either way, and the search is skipped.
class MemoLayout : public QPlainTextDocumentLayout {
 public:
  using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

  void documentChanged(int from, int charsRemoved, int charsAdded) override {
    if (!adjusting_) {
      QTextOption option = document()->defaultTextOption();
      // A text without a long run can only gain one across the change, so a key
      // typed looks at the characters around it, not at the whole text.
      const bool longRun = option.wrapMode() == QTextOption::WrapAnywhere
                               ? LongRunBetween(0, document()->characterCount())
                               : LongRunBetween(from - kLongRun - 1, from + charsAdded + kLongRun + 1);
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
  // A long run that reaches into [from, to); a paragraph's end and a soft break part runs too.
  bool LongRunBetween(int from, int to) const {
    for (QTextBlock block = document()->findBlock(std::max(from, 0)); block.isValid() && block.position() < to;
         block = block.next()) {
      if (block.length() <= kLongRun) continue;  // too short to hold one
      const int start = std::max(from - block.position(), 0);
      if (HasLongRun(QStringView(block.text()).mid(start, to - block.position() - start))) return true;
    }
    return false;
  }

  bool adjusting_ = false;
};

}  // namespace

void WindowsField::EditingKeyPress(const QKeyEvent& event, const std::function<void()>& act) {
  if (!onEditingKey) return act();
  const editspeech::FieldState before = editspeech::Kept(State());
  act();
  editspeech::Key key{StrokeOf(event), std::nullopt, false};  // the stroke the key path made as the key entered
  if (event.key() == Qt::Key_CapsLock) {
    key.stroke.vk = editspeech::kVkCapital;
    key.capsLockOn = CapsLockOnAfter(event);
  }
  onEditingKey(before, State(), key);
}

LineField::LineField(const QString& text, QWidget* parent) : QLineEdit(parent) {
  setMaxLength(std::numeric_limits<int>::max());  // a Windows field holds text of any length
  setValidator(new WindowsTextValidator(this));
  setAcceptDrops(false);
  setText(text);
  connect(this, &QLineEdit::textChanged, this, [this] { ++revision_; });
}

editspeech::FieldState LineField::State() const {
  editspeech::FieldState state;
  const QString shown = text();
  state.length = static_cast<std::size_t>(shown.size());
  state.caret = static_cast<std::size_t>(cursorPosition());
  state.anchor = state.caret;
  if (hasSelectedText()) {
    const auto start = static_cast<std::size_t>(selectionStart());
    const std::size_t end = start + static_cast<std::size_t>(selectionLength());
    state.anchor = state.caret == start ? end : start;
  }
  state.line = {0, state.length};
  state.canUndo = isUndoAvailable();
  state.revision = revision_;
  state.read = [shown](std::size_t from, std::size_t to) {
    return WindowsBytes(QStringView(shown).mid(static_cast<qsizetype>(from), static_cast<qsizetype>(to - from)));
  };
  return state;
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
    EditingKeyPress(*event, [&] { QLineEdit::keyPressEvent(event); });
  } else if (IsAltBackspace(*event)) {
    EditingKeyPress(*event, [&] { undo(); });
  } else if (event->key() == Qt::Key_CapsLock) {
    EditingKeyPress(*event, [] {});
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
  connect(text, &QTextDocument::contentsChange, this, [this] { softBreaks_.Forget(); });
}

namespace {

using memoparagraphs::ContinuesParagraph;

// A block of at most one character in a paragraph held in pieces: an edit there may empty a piece.
bool SmallPiece(const QTextBlock& block) { return block.length() <= 2 && memoparagraphs::InPieces(block); }

// Removes the selection; the joined block keeps the format of the block the
// selection started in, which Qt gives the last block's when that start is a block's.
void RemoveSelection(QTextCursor& cursor) {
  if (!cursor.hasSelection()) return;
  const QTextBlock first = cursor.document()->findBlock(cursor.selectionStart());
  const bool joins = first != cursor.document()->findBlock(cursor.selectionEnd());
  const QTextBlockFormat format = first.blockFormat();
  cursor.removeSelectedText();
  if (joins) cursor.setBlockFormat(format);
}

// The text's lines: a line break is "\r\n", "\r", "\n" or U+2029, as Qt's own insertion takes them.
QStringList Lines(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(u'\r', u'\n');
  lines.replace(QChar::ParagraphSeparator, u'\n');
  return lines.split(u'\n');
}

}  // namespace

QString MemoField::Text() const { return memoparagraphs::Text(*document()); }

QString MemoField::TextBetween(int from, int to) const { return memoparagraphs::TextBetween(*document(), from, to); }

QString MemoField::SelectedText() const {
  const QTextCursor cursor = textCursor();
  return TextBetween(cursor.selectionStart(), cursor.selectionEnd());
}

void MemoField::SetText(const QString& text) {
  const QStringList lines = Lines(text);
  const bool longLine = std::any_of(lines.begin(), lines.end(),
                                    [](const QString& line) { return line.size() > memoparagraphs::kLongestBlock; });
  if (!longLine) return setPlainText(text);
  setPlainText(QString());
  document()->setUndoRedoEnabled(false);  // as setPlainText, it leaves nothing to undo
  InsertLines(lines);
  document()->setUndoRedoEnabled(true);
  moveCursor(QTextCursor::Start);
}

void MemoField::AppendText(const QString& text) {
  if (text.isEmpty()) return;
  const bool undo = document()->isUndoRedoEnabled();
  document()->setUndoRedoEnabled(false);
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  InsertLinesAt(end, Lines(text));
  document()->setUndoRedoEnabled(undo);
}

void MemoField::ReplaceText(const QString& text) {
  selectAll();
  InsertText(text);
  moveCursor(QTextCursor::Start);
}

editspeech::FieldState MemoField::State() const {
  editspeech::FieldState state;
  const QTextDocument& text = *document();
  const QTextCursor cursor = textCursor();
  // Asked before and after every key: the soft breaks are looked up, not counted.
  const auto textPosition = [&](int position) {
    return static_cast<std::size_t>(softBreaks_.TextPosition(text, position));
  };
  state.length = textPosition(text.characterCount() - 1);
  state.caret = textPosition(cursor.position());
  state.anchor = textPosition(cursor.anchor());
  // The line as shown: the caret's row of the wrapped text.
  QTextCursor line = cursor;
  line.clearSelection();
  line.movePosition(QTextCursor::StartOfLine);
  const int lineStart = line.position();
  line.movePosition(QTextCursor::EndOfLine);
  state.line = {textPosition(lineStart), textPosition(line.position())};
  state.multiLine = true;
  state.canUndo = text.isUndoAvailable();
  state.revision = static_cast<std::uint64_t>(text.revision());
  state.read = [this](std::size_t from, std::size_t to) {
    const QTextDocument& text = *document();
    return WindowsBytes(TextBetween(softBreaks_.FieldPosition(text, static_cast<int>(from)),
                                    softBreaks_.FieldPosition(text, static_cast<int>(to))));
  };
  return state;
}

int MemoField::TextPosition(int position) const { return memoparagraphs::TextPosition(*document(), position); }

int MemoField::FieldPosition(int textPosition) const {
  return memoparagraphs::FieldPosition(*document(), textPosition);
}

void MemoField::TypeCharacter(std::uint8_t c) {
  if (isReadOnly()) return;
  switch (c) {
    case 8: {
      StepOverSoftBreak(true);
      const QTextCursor cursor = textCursor();
      if (cursor.hasSelection() || cursor.atBlockStart() || SmallPiece(cursor.block())) {
        EditAndTidy([](QTextCursor& at) {
          if (!at.hasSelection()) at.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
          RemoveSelection(at);
        });
      } else {
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QPlainTextEdit::keyPressEvent(&backspace);
      }
      return;
    }
    case 10:
    case 13:
      // A line break starts a paragraph of its own: the block after it never takes a soft break's format.
      EditAndTidy([](QTextCursor& at) {
        RemoveSelection(at);
        at.insertBlock(QTextBlockFormat());
      });
      return;
    case 3: copy(); return;
    case 22: paste(); return;
    case 24:
      if (!textCursor().hasSelection()) return;
      copy();
      EditAndTidy([](QTextCursor& at) { RemoveSelection(at); });
      return;
    case 26: UndoLastEdit(); return;
    default: {
      if ((c < 32 && c != 9) || c == 127) return;  // other control characters do nothing in a Windows field
      const QString text = CharText(c);
      const QTextCursor cursor = textCursor();
      if (cursor.hasSelection() || cursor.block().length() >= memoparagraphs::kLongestBlock) {
        EditAndTidy([&text](QTextCursor& at) {
          RemoveSelection(at);
          at.insertText(text);
        });
      } else if (text[0].isPrint()) {
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QPlainTextEdit::keyPressEvent(&typed);
      } else {
        insertPlainText(text);  // a tab, or a non-breaking space
      }
      return;
    }
  }
}

void MemoField::keyPressEvent(QKeyEvent* event) {
  if (const auto c = WindowsCharFor(*event)) {
    TypeCharacter(*c);
  } else if (IsWindowsEditingKey(*event)) {
    EditingKeyPress(*event, [&] { EditingKey(event); });
  } else if (IsAltBackspace(*event)) {
    EditingKeyPress(*event, [&] { UndoLastEdit(); });
  } else if (event->key() == Qt::Key_CapsLock) {
    EditingKeyPress(*event, [] {});
  } else {
    event->ignore();
  }
}

void MemoField::EditingKey(QKeyEvent* event) {
  const QTextCursor cursor = textCursor();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (event->key() == Qt::Key_Delete) {
    StepOverSoftBreak(false);
    const QTextCursor at = textCursor();
    if (mods == Qt::ControlModifier) {  // deletes to the end of the word
      EditAndTidy([](QTextCursor& word) {
        if (!word.hasSelection()) word.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        RemoveSelection(word);
      });
    } else if (mods == Qt::ShiftModifier) {  // cuts
      if (!at.hasSelection()) return QPlainTextEdit::keyPressEvent(event);
      copy();
      EditAndTidy([](QTextCursor& selection) { RemoveSelection(selection); });
    } else if (at.hasSelection() || at.atBlockEnd() || SmallPiece(at.block())) {
      EditAndTidy([](QTextCursor& next) {
        if (!next.hasSelection()) next.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        RemoveSelection(next);
      });
    } else {
      QPlainTextEdit::keyPressEvent(event);
    }
    return;
  }
  const bool moves = !cursor.hasSelection() || (mods & Qt::ShiftModifier);
  const int before = cursor.position();
  QPlainTextEdit::keyPressEvent(event);
  // Left or Right that only crossed a soft break moved nowhere in the text: it goes on once more.
  const int after = textCursor().position();
  if (moves && ((event->key() == Qt::Key_Left && after == before - 1 &&
                 memoparagraphs::AtSoftBreak(*document(), after)) ||
                (event->key() == Qt::Key_Right && after == before + 1 &&
                 memoparagraphs::AtSoftBreak(*document(), before))))
    QPlainTextEdit::keyPressEvent(event);
}

void MemoField::StepOverSoftBreak(bool back) {
  QTextCursor cursor = textCursor();
  if (cursor.hasSelection()) return;
  const int position = cursor.position();
  if (back && cursor.atBlockStart() && ContinuesParagraph(cursor.block())) {
    cursor.setPosition(position - 1);
  } else if (!back && memoparagraphs::AtSoftBreak(*document(), position)) {
    cursor.setPosition(position + 1);
  } else {
    return;
  }
  setTextCursor(cursor);
}

void MemoField::EditAndTidy(const std::function<void(QTextCursor&)>& edit) {
  // Qt's own key handling looks at the layout, which waits for the end of an
  // undo step, so edits that share one with the tidying are made here.
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  edit(cursor);
  Tidy(cursor.position(), cursor.position());
  cursor.endEditBlock();
  setTextCursor(cursor);
  ensureCursorVisible();
}

void MemoField::Tidy(int from, int to) {
  QTextDocument* text = document();
  QTextCursor cursor(text);
  QTextBlock block = text->findBlock(from);
  if (block.previous().isValid()) block = block.previous();
  while (block.isValid() && block.position() <= to + 1) {
    if (block.length() == 1 && memoparagraphs::InPieces(block)) {
      // An empty piece goes with the soft break before it; an empty first block takes
      // the piece after it in. Qt may hand a joined block either block's format, so
      // the joined block is given the format of the paragraph it belongs to.
      const bool piece = ContinuesParagraph(block);
      const QTextBlock kept = piece ? block.previous() : block;
      const QTextBlockFormat format = kept.blockFormat();
      const int separator = piece ? block.position() - 1 : block.position();
      cursor.setPosition(separator);
      cursor.deleteChar();
      cursor.setBlockFormat(format);
      --to;
      block = text->findBlock(separator);  // looked at again
    } else if (block.length() - 1 > memoparagraphs::kLongestBlock) {
      const memoparagraphs::LineMeasure measure = Measure(text->defaultTextOption());
      const std::vector<int> offsets = memoparagraphs::SoftBreakOffsets(block.text(), measure);
      const int start = block.position();
      for (auto offset = offsets.rbegin(); offset != offsets.rend(); ++offset) {
        cursor.setPosition(start + *offset);
        cursor.insertBlock(memoparagraphs::SoftBreakFormat());
      }
      to += static_cast<int>(offsets.size());
      block = text->findBlock(start).next();
    } else {
      block = block.next();
    }
  }
}

memoparagraphs::LineMeasure MemoField::Measure(const QTextOption& option) const {
  piecesWidth_ = LineWidth();
  return {document()->defaultFont(), option, piecesWidth_};
}

void MemoField::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  if (isVisible() && piecesWidth_ > 0 && LineWidth() != piecesWidth_) PlacePiecesAgain();
}

void MemoField::PlacePiecesAgain() {
  using memoparagraphs::Paragraph;
  QTextDocument* text = document();
  const memoparagraphs::LineMeasure measure = Measure(text->defaultTextOption());
  const QTextCursor caret = textCursor();
  const int anchor = TextPosition(caret.anchor());
  const int position = TextPosition(caret.position());
  QTextCursor cursor(text);
  bool editing = false;
  bool undoOff = false;
  for (Paragraph paragraph = Paragraph::First(*text); paragraph.IsValid(); paragraph = paragraph.Next()) {
    const int first = paragraph.FieldPosition(0);
    if (!memoparagraphs::InPieces(text->findBlock(first))) continue;
    const QString whole = paragraph.Text();
    const std::vector<int> wanted = memoparagraphs::SoftBreakOffsets(whole, measure);
    std::vector<int> now;
    for (QTextBlock block = text->findBlock(first).next(); ContinuesParagraph(block); block = block.next())
      now.push_back(paragraph.Offset(block.position()));
    if (now == wanted) continue;
    if (!editing) {
      // With nothing to undo, moving soft breaks leaves nothing to undo either.
      undoOff = text->availableUndoSteps() == 0;
      if (undoOff) text->setUndoRedoEnabled(false);
      cursor.beginEditBlock();
      editing = true;
    }
    const QTextBlockFormat format = text->findBlock(first).blockFormat();
    for (auto offset = now.rbegin(); offset != now.rend(); ++offset) {
      cursor.setPosition(paragraph.FieldPosition(*offset) - 1);
      cursor.deleteChar();
    }
    cursor.setPosition(first);
    cursor.setBlockFormat(format);
    for (auto offset = wanted.rbegin(); offset != wanted.rend(); ++offset) {
      cursor.setPosition(first + *offset);
      cursor.insertBlock(memoparagraphs::SoftBreakFormat());
    }
  }
  if (!editing) return;
  cursor.endEditBlock();
  if (undoOff) text->setUndoRedoEnabled(true);
  if (!undoOff) placings_.push_back(text->availableUndoSteps());
  QTextCursor kept(text);
  kept.setPosition(FieldPosition(anchor));
  kept.setPosition(FieldPosition(position), QTextCursor::KeepAnchor);
  setTextCursor(kept);
}

void MemoField::UndoLastEdit() {
  QTextDocument* text = document();
  while (!placings_.empty() && placings_.back() > text->availableUndoSteps()) placings_.pop_back();
  bool moved = false;
  while (!placings_.empty() && placings_.back() == text->availableUndoSteps()) {
    placings_.pop_back();
    text->undo();
    moved = true;
  }
  undo();
  if (moved) PlacePiecesAgain();  // the edit came back with the pieces of the width before
  emit Undone();
}

qreal MemoField::LineWidth() const {
  // The width each line is laid out to: the viewport's, less the margins. Until the
  // field is first shown its viewport has no size yet, but it will fill the frame.
  const int width = isVisible() ? viewport()->width() : contentsRect().width();
  return width - 2 * document()->documentMargin();
}

void MemoField::InsertText(const QString& source) { InsertLines(Lines(WindowsText(source))); }

void MemoField::InsertLines(const QStringList& lines) {
  QTextCursor cursor = textCursor();
  InsertLinesAt(cursor, lines);
  setTextCursor(cursor);
}

void MemoField::InsertLinesAt(QTextCursor& cursor, const QStringList& lines) {
  cursor.beginEditBlock();
  RemoveSelection(cursor);
  const int from = cursor.position();
  QTextOption option = document()->defaultTextOption();
  if (std::any_of(lines.begin(), lines.end(), [](const QString& line) { return HasLongRun(line); }))
    option.setWrapMode(QTextOption::WrapAnywhere);  // as the layout will wrap once the text is in
  const memoparagraphs::LineMeasure measure = Measure(option);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) cursor.insertBlock(QTextBlockFormat());
    if (i > 0 && lines[i].size() <= memoparagraphs::kLongestBlock) {
      // Short lines go in together: the blocks Qt makes for them take the format of this plain one.
      qsizetype end = i + 1;
      while (end < lines.size() && lines[end].size() <= memoparagraphs::kLongestBlock) ++end;
      cursor.insertText(lines.mid(i, end - i).join(u'\n'));
      i = end - 1;
      continue;
    }
    const QString& line = lines[i];
    // The block's text before the caret starts a line, so the pieces are measured from there.
    const QString lead = cursor.block().text().left(cursor.positionInBlock());
    int done = 0;
    if (lead.size() + line.size() > memoparagraphs::kLongestBlock) {
      for (const int offset : memoparagraphs::SoftBreakOffsets(lead + line, measure)) {
        const int cut = offset - static_cast<int>(lead.size());
        if (cut <= done) continue;
        cursor.insertText(line.mid(done, cut - done));
        cursor.insertBlock(memoparagraphs::SoftBreakFormat());
        done = cut;
      }
    }
    cursor.insertText(line.mid(done));
  }
  Tidy(from, cursor.position());  // the text after the caret joined the last piece
  cursor.endEditBlock();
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
  InsertText(source->text());
  ensureCursorVisible();
}

QMimeData* MemoField::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  data->setText(SelectedText());
  return data;
}
