// libFuzzer target: the multi-line field that holds long paragraphs in pieces,
// against a model of its text and caret. Each input is a run of edits (letters,
// Backspace, Delete, Enter, pastes of long lines, cuts, caret moves and
// selections, undo); after each the field's text and caret are the model's, the
// pieces are sized and none is empty, the text wraps anywhere exactly while it
// holds a run longer than a line, and an undo gives back a text the field held before.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextBlock>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Fields.h"
#include "MemoParagraphs.h"

namespace {

using memoparagraphs::ContinuesParagraph;

[[noreturn]] void Fail(const char* what, int step) {
  std::fprintf(stderr, "%s, at step %d\n", what, step);
  std::abort();
}

MemoField* field = nullptr;

// The input as a stream of bytes; past its end, zeros.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int Number(int below) { return below <= 0 ? 0 : ((Byte() << 8) | Byte()) % below; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A text to paste: short or longer than a piece, of words or of one run, with line breaks
// and characters outside Windows-1252 (each of which the field holds as "?").
struct Pasted {
  QString text;     // what goes on the clipboard
  QString inField;  // what the field holds of it
};

Pasted MakePasted(Input& in) {
  static const char16_t* const kParts[] = {u"palavra ", u"de ", u"um", u"\n", u"\u00E9", u"\u20AC", u"\u0151"};
  const int kind = in.Byte() % 4;
  const int length = kind == 0 ? in.Byte() % 12 : kind == 1 ? 3000 + in.Number(6000) : in.Number(9000);
  Pasted pasted;
  if (kind == 3) {  // one run, no spaces
    pasted.text = QString(length, QChar(u'a' + in.Byte() % 26));
    pasted.inField = pasted.text;
    return pasted;
  }
  while (pasted.text.size() < length) {
    const char16_t* part = kParts[in.Byte() % 7];
    pasted.text += QString::fromUtf16(part);
    pasted.inField += part[0] == u'\u0151' ? QStringLiteral("?") : QString::fromUtf16(part);
  }
  return pasted;
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(field, &press);
}

int Caret() { return field->TextPosition(field->textCursor().position()); }
int Anchor() { return field->TextPosition(field->textCursor().anchor()); }

void Select(int anchor, int position) {
  QTextCursor cursor = field->textCursor();
  cursor.setPosition(field->FieldPosition(anchor));
  cursor.setPosition(field->FieldPosition(position), QTextCursor::KeepAnchor);
  field->setTextCursor(cursor);
}

// The pieces are sized and never empty, and no block after a line break takes a soft break's place.
void CheckPieces(int step) {
  for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next()) {
    if (block.length() - 1 > memoparagraphs::kLongestBlock) Fail("a block longer than a piece may be", step);
    if (ContinuesParagraph(block) && block.length() == 1) Fail("an empty piece", step);
    if (ContinuesParagraph(block.next()) && block.length() == 1) Fail("an empty block before a piece", step);
  }
  if (ContinuesParagraph(field->document()->begin())) Fail("the first block continues nothing", step);
  // The whole text wraps anywhere exactly while a block holds a run of more than
  // 1000 characters with no space, longer than any line.
  bool longRun = false;
  for (QTextBlock block = field->document()->begin(); block.isValid() && !longRun; block = block.next()) {
    int run = 0;
    for (const QChar c : block.text()) {
      run = c.isSpace() ? 0 : run + 1;
      if (run > 1000) longRun = true;
    }
  }
  if (longRun != (field->document()->defaultTextOption().wrapMode() == QTextOption::WrapAnywhere))
    Fail("the wrap mode does not follow the long runs", step);
}

}  // namespace

// The font library keeps a few allocations of its own until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(*argc, *argv);  // lives as long as the process
  field = new MemoField(nullptr);
  // The editor's field: its size and font.
  field->setGeometry(8, 8, 985, 665);
  QFont font("Arial");
  font.setPointSize(35);
  field->setFont(font);
  field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  field->show();
  QApplication::processEvents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  field->SetText(MakePasted(in).inField);
  field->document()->clearUndoRedoStacks();
  field->moveCursor(QTextCursor::Start);
  QString model = field->Text();
  int caret = 0;
  std::vector<QString> before;  // the texts the field held before each edit, oldest first
  for (int step = 0; !in.AtEnd() && step < 200; ++step) {
    const int anchor = Anchor();
    const int from = std::min(anchor, caret), to = std::max(anchor, caret);
    const QString held = model;
    bool knowsCaret = true;
    bool undid = false;
    switch (in.Byte() % 12) {
      case 0:
      case 1: {  // a letter, a space or a tab, over the selection
        const QChar c = QChar(u"qé \t"[in.Byte() % 4]);
        field->TypeCharacter(c == u'é' ? 0xE9 : static_cast<std::uint8_t>(c.unicode()));
        model.replace(from, to - from, c);
        caret = from + 1;
        break;
      }
      case 2:  // Backspace
        field->TypeCharacter(8);
        if (from < to) {
          model.remove(from, to - from);
          caret = from;
        } else if (caret > 0) {
          model.remove(--caret, 1);
        }
        break;
      case 3:  // Delete
        Key(Qt::Key_Delete);
        if (from < to) {
          model.remove(from, to - from);
          caret = from;
        } else if (caret < model.size()) {
          model.remove(caret, 1);
        }
        break;
      case 4:  // Enter
        field->TypeCharacter(13);
        model.replace(from, to - from, u'\n');
        caret = from + 1;
        break;
      case 5: {  // the caret to any place of the text, or to a block's end: a soft break or a line break
        if (in.Byte() % 2) {
          caret = in.Number(static_cast<int>(model.size()) + 1);
          Select(caret, caret);
        } else {
          const QTextBlock block = field->document()->findBlockByNumber(in.Number(field->blockCount()));
          QTextCursor cursor = field->textCursor();
          cursor.setPosition(block.position() + block.length() - 1);
          field->setTextCursor(cursor);
          caret = Caret();
        }
        break;
      }
      case 6: {  // a selection
        const int a = in.Number(static_cast<int>(model.size()) + 1);
        caret = in.Number(static_cast<int>(model.size()) + 1);
        Select(a, caret);
        break;
      }
      case 7: {  // a paste over the selection
        const Pasted pasted = MakePasted(in);
        QApplication::clipboard()->setText(pasted.text);
        field->TypeCharacter(22);
        if (!pasted.text.isEmpty()) {
          model.replace(from, to - from, pasted.inField);
          caret = from + static_cast<int>(pasted.inField.size());
        }
        break;
      }
      case 8: {  // a cut of the selection
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        field->TypeCharacter(24);
        if (from < to) {
          if (QApplication::clipboard()->text() != model.mid(from, to - from)) Fail("a cut copied another text", step);
          model.remove(from, to - from);
          caret = from;
        }
        break;
      }
      case 9:  // Left or Right
        if (in.Byte() % 2) {
          Key(Qt::Key_Left);
          caret = from < to ? from : std::max(caret - 1, 0);
        } else {
          Key(Qt::Key_Right);
          caret = from < to ? to : std::min<int>(caret + 1, model.size());
        }
        break;
      case 10: {  // undo: back to a text the field held before
        field->TypeCharacter(26);
        const QString now = field->Text();
        if (now != model) {
          while (!before.empty() && before.back() != now) before.pop_back();
          if (before.empty()) Fail("an undo gave a text the field never held", step);
          before.pop_back();
          model = now;
        }
        caret = Caret();
        knowsCaret = false;
        undid = true;
        break;
      }
      case 11:  // a move the model does not work out: the text stays
        Key(in.Byte() % 2 ? Qt::Key_Up : Qt::Key_End, in.Byte() % 2 ? Qt::ShiftModifier : Qt::NoModifier);
        caret = Caret();
        knowsCaret = false;
        break;
    }
    if (field->Text() != model) Fail("the field's text is not the model's", step);
    if (knowsCaret && Caret() != caret) Fail("the caret is not where the model has it", step);
    if (!undid && model != held) before.push_back(held);
    CheckPieces(step);
  }
  return 0;
}
