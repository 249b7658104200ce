// A multi-line field holding long paragraphs in pieces: the pieces end where
// the unbroken paragraph's wrapped lines end, and every edit, caret move, copy
// and undo acts on the text as typed, as if the soft breaks were not there.
// The field is the editor's kind (its size and font), on its own.
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "Fields.h"
#include "MemoParagraphs.h"

namespace {

using memoparagraphs::ContinuesParagraph;
using memoparagraphs::kLongestBlock;

QString Words(int length, int seed = 1) {
  static const char* const kWords[] = {"palavra", "de", "um", "texto", "longo", "sem", "fim", "e", "mais"};
  std::mt19937 random(seed);
  QString text;
  while (text.size() < length) text += QString::fromLatin1(kWords[random() % 9]) + u' ';
  text.truncate(length);
  return text;
}

QString LetterRun(int length) {
  QString text;
  for (int i = 0; i < length; ++i) text += QChar(u'a' + i % 26);
  return text;
}

// Where two texts first differ, with a few characters around it; "" when they are equal.
std::string FirstDifference(const QString& actual, const QString& expected) {
  if (actual == expected) return {};
  qsizetype i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  const auto around = [i](const QString& text) { return text.mid(std::max<qsizetype>(i - 8, 0), 16).toStdString(); };
  return "at " + std::to_string(i) + ": \"" + around(actual) + "\" instead of \"" + around(expected) + "\"";
}

class LongParagraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    field.setGeometry(8, 8, 985, 665);
    QFont font("Arial");
    font.setPointSize(35);
    field.setFont(font);
    field.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field.show();
    QApplication::processEvents();
  }

  // The text positions where the field's soft breaks stand.
  std::vector<int> SoftBreaks() const {
    std::vector<int> breaks;
    for (QTextBlock block = field.document()->begin(); block.isValid(); block = block.next())
      if (ContinuesParagraph(block)) breaks.push_back(field.TextPosition(block.position()));
    return breaks;
  }

  // Where the lines of a paragraph start when it is laid out unbroken, at the field's width.
  std::vector<int> LineStarts(const QString& paragraph) const {
    QTextLayout layout(paragraph, field.document()->defaultFont());
    layout.setTextOption(field.document()->defaultTextOption());
    layout.beginLayout();
    std::vector<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(field.viewport()->width() - 2 * field.document()->documentMargin());
      starts.push_back(line.textStart());
    }
    layout.endLayout();
    return starts;
  }

  // The pieces are sized and never empty.
  void ExpectTidyPieces() const {
    for (QTextBlock block = field.document()->begin(); block.isValid(); block = block.next()) {
      EXPECT_LE(block.length() - 1, kLongestBlock);
      if (ContinuesParagraph(block)) EXPECT_GT(block.length(), 1) << "an empty piece at " << block.position();
      if (ContinuesParagraph(block.next())) EXPECT_GT(block.length(), 1) << "an empty block before a piece";
    }
  }

  int Caret() const { return field.TextPosition(field.textCursor().position()); }

  // The field's state for editing by ear against the text as typed: its length, caret,
  // line as shown and the characters around the caret.
  void ExpectStateOfText(const QString& text, const std::string& where) const {
    const editspeech::FieldState state = field.State();
    const auto caret = static_cast<std::size_t>(Caret());
    EXPECT_EQ(state.length, static_cast<std::size_t>(text.size())) << where;
    EXPECT_EQ(state.caret, caret) << where;
    QTextCursor line = field.textCursor();
    line.movePosition(QTextCursor::StartOfLine);
    EXPECT_EQ(state.line.start, static_cast<std::size_t>(field.TextPosition(line.position()))) << where;
    line.movePosition(QTextCursor::EndOfLine);
    EXPECT_EQ(state.line.end, static_cast<std::size_t>(field.TextPosition(line.position()))) << where;
    const std::size_t from = caret > 2 ? caret - 2 : 0;
    EXPECT_EQ(state.read(from, caret + 2), text.mid(static_cast<qsizetype>(from), 
                                                    static_cast<qsizetype>(caret + 2 - from)).toStdString())
        << where;
  }
  void PlaceCaret(int textPosition, int anchor = -1) {
    QTextCursor cursor = field.textCursor();
    cursor.setPosition(field.FieldPosition(anchor < 0 ? textPosition : anchor));
    cursor.setPosition(field.FieldPosition(textPosition), QTextCursor::KeepAnchor);
    field.setTextCursor(cursor);
  }

  MemoField field{nullptr};
};

TEST_F(LongParagraphTest, ALongParagraphIsHeldInPiecesThatEndWhereItsLinesWrap) {
  struct Case {
    const char* name;
    QString text;
  };
  const Case cases[] = {{"words", Words(12000)}, {"one run", LetterRun(12000)}};
  for (const Case& c : cases) {
    for (const bool pasted : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (pasted ? ", pasted" : ", set"));
      if (pasted) {
        field.SetText("ab\ncd");
        PlaceCaret(4);
        QApplication::clipboard()->setText(c.text);
        field.paste();  // into the middle of a line: "ab\nc" + text + "d"
      } else {
        field.SetText(c.text);
      }
      const QString paragraph = pasted ? u'c' + c.text + u'd' : c.text;
      EXPECT_EQ(field.Text(), pasted ? "ab\n" + paragraph : paragraph);
      const std::vector<int> breaks = SoftBreaks();
      ASSERT_GE(breaks.size(), 3u);
      const std::vector<int> lines = LineStarts(paragraph);
      const int paragraphStart = pasted ? 3 : 0;
      for (const int at : breaks)
        EXPECT_TRUE(std::binary_search(lines.begin(), lines.end(), at - paragraphStart)) << "soft break at " << at;
      ExpectTidyPieces();
    }
  }
}

// A model of the text and caret against the field, through a few hundred keys
// that land on and around the soft breaks.
TEST_F(LongParagraphTest, EditsAndCaretMovesActOnTheTextAsTyped) {
  QString model = Words(9000) + u'\n' + LetterRun(1200) + Words(5000, 2);
  field.SetText(model);
  int caret = 0;
  std::mt19937 random(7);
  for (int step = 0; step < 800; ++step) {
    if (SoftBreaks().empty()) {  // Enter has turned every soft break into a line break: a new long paragraph
      field.moveCursor(QTextCursor::End);
      QApplication::clipboard()->setText(u'\n' + Words(9000, step));
      QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
      model += u'\n' + Words(9000, step);
      caret = static_cast<int>(model.size());
    }
    const std::vector<int> breaks = SoftBreaks();
    if (random() % 3 == 0) {  // onto a soft break, on either side of it
      caret = breaks[random() % breaks.size()];
      PlaceCaret(caret);
      if (random() % 2) {
        QTextCursor cursor = field.textCursor();
        cursor.setPosition(cursor.position() - 1);  // the end of the block before
        field.setTextCursor(cursor);
      }
    }
    std::string what;
    switch (random() % 12) {
      case 0: case 1:
        what = "letter";
        QTest::keyClick(&field, 'q');
        model.insert(caret++, u'q');
        break;
      case 2:
        what = "Backspace";
        QTest::keyClick(&field, Qt::Key_Backspace);
        if (caret > 0) model.remove(--caret, 1);
        break;
      case 3:
        what = "Delete";
        QTest::keyClick(&field, Qt::Key_Delete);
        if (caret < model.size()) model.remove(caret, 1);
        break;
      case 4:
        what = "Enter";
        QTest::keyClick(&field, Qt::Key_Return);
        model.insert(caret++, u'\n');
        break;
      case 5:
        what = "Left";
        QTest::keyClick(&field, Qt::Key_Left);
        caret = std::max(caret - 1, 0);
        break;
      case 6:
        what = "Right";
        QTest::keyClick(&field, Qt::Key_Right);
        caret = std::min<int>(caret + 1, model.size());
        break;
      case 7: {  // a selection over a soft break, from near it or from its block's start, replaced by a letter
        what = "selection typed over";
        const int blockStart = field.TextPosition(field.textCursor().block().position());
        const int from = random() % 2 ? blockStart : std::max(caret - 3, 0);
        const int to = std::min<int>(caret + 3, model.size());
        PlaceCaret(to, from);
        QTest::keyClick(&field, 'z');
        model.replace(from, to - from, QStringLiteral("z"));
        caret = from + 1;
        break;
      }
      case 8: {
        what = "paste";
        const QString pasted = random() % 2 ? QStringLiteral("um\ndois") : Words(4500, step);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        model.insert(caret, pasted);
        caret += static_cast<int>(pasted.size());
        break;
      }
      case 9: {  // moves whose end the model does not work out: the text stays, the caret goes the right way
        const std::pair<Qt::Key, Qt::KeyboardModifiers> moves[] = {
            {Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Home, Qt::NoModifier},
            {Qt::Key_End, Qt::NoModifier},       {Qt::Key_Up, Qt::NoModifier},          {Qt::Key_Down, Qt::NoModifier}};
        const auto [key, modifiers] = moves[random() % 6];
        what = QKeySequence(key | modifiers).toString().toStdString();
        QTest::keyClick(&field, key, modifiers);
        const bool back = key == Qt::Key_Left || key == Qt::Key_Home || key == Qt::Key_Up;
        if (modifiers == Qt::ControlModifier && (back ? caret > 0 : caret < model.size()))
          ASSERT_TRUE(back ? Caret() < caret : Caret() > caret) << what << " at step " << step;
        caret = Caret();
        break;
      }
      case 10: {  // Ctrl+Delete deletes from the caret on
        what = "Ctrl+Delete";
        QTest::keyClick(&field, Qt::Key_Delete, Qt::ControlModifier);
        const qsizetype deleted = model.size() - field.Text().size();
        if (caret < model.size()) ASSERT_GT(deleted, 0) << "at step " << step;
        model.remove(caret, deleted);
        break;
      }
      case 11:
        what = "Tab";
        field.TypeCharacter(9);
        model.insert(caret++, u'\t');
        break;
    }
    ASSERT_EQ(FirstDifference(field.Text(), model), "") << "after " << what << " at step " << step;
    ASSERT_EQ(Caret(), caret) << "after " << what << " at step " << step;
    ExpectStateOfText(model, "after " + what + " at step " + std::to_string(step));
  }
  ExpectTidyPieces();
}

// Delete at the end of a block: at a line break it joins the next paragraph to
// a piece, which the field cuts again where it has grown too long; at a soft
// break it deletes the next piece's first character. Undo gives back the text.
TEST_F(LongParagraphTest, DeleteAtTheEndOfAPieceJoinsAndKeepsThePiecesSized) {
  struct Case {
    const char* name;
    QString text;
    bool atLineBreak;  // else at the first soft break
  };
  const QString full = Words(kLongestBlock, 4);  // a line as long as a block may be
  const Case cases[] = {
      {"a long paragraph's end, before a full line", Words(9000) + u'\n' + full, true},
      {"a long paragraph's end, before another long paragraph", Words(9000) + u'\n' + Words(9000, 5), true},
      {"a full line's end, before a long paragraph", full + u'\n' + Words(9000, 5), true},
      {"a soft break", Words(9000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field.SetText(c.text);
    const int at = c.atLineBreak ? static_cast<int>(c.text.indexOf(u'\n')) : SoftBreaks().front();
    PlaceCaret(at);
    if (!c.atLineBreak) {
      QTextCursor cursor = field.textCursor();
      cursor.setPosition(cursor.position() - 1);  // the end of the block before the soft break
      field.setTextCursor(cursor);
    }
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(FirstDifference(field.Text(), QString(c.text).remove(at, 1)), "");
    EXPECT_EQ(Caret(), at);
    ExpectTidyPieces();
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FirstDifference(field.Text(), c.text), "");
  }
}

// An edit that joins two runs into one longer than any line (a space or a line
// break taken out between them) makes the whole text wrap anywhere, as typing
// such a run does; the check looks at the text on both sides of the change.
TEST_F(LongParagraphTest, AnEditThatJoinsTwoRunsIntoALongOneWrapsAnywhere) {
  struct Case {
    const char* name;
    QString text;
    int caret;  // where the caret stands for the key
    Qt::Key key;
  };
  const QString run(600, u'x');
  const Case cases[] = {
      {"Delete of the space between", run + u' ' + run, 600, Qt::Key_Delete},
      {"Backspace of the space between", run + u' ' + run, 601, Qt::Key_Backspace},
      {"Delete of the line break between", run + u'\n' + run, 600, Qt::Key_Delete},
      {"Backspace of the line break between", run + u'\n' + run, 601, Qt::Key_Backspace},
  };
  MemoField* memo = &field;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memo->SetText(c.text);
    ASSERT_EQ(memo->document()->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(c.caret);
    memo->setTextCursor(cursor);
    QTest::keyClick(memo, c.key);
    EXPECT_EQ(memo->Text(), QString(1200, u'x'));
    EXPECT_EQ(memo->document()->defaultTextOption().wrapMode(), QTextOption::WrapAnywhere);
  }
}

// What the field tells of itself for editing by ear (its soft breaks looked up
// once per change, not counted at each position) agrees with its text after
// each kind of change: a new text, pieces placed again for a new width, a paste
// and its undo, a Backspace over a soft break.
TEST_F(LongParagraphTest, TheFieldStateKeepsToTheTextThroughEveryKindOfChange) {
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a new text", [&] { field.SetText(Words(12000) + u'\n' + LetterRun(9000)); }},
      {"a narrower field", [&] { field.resize(600, 665); QApplication::processEvents(); }},
      {"a paste", [&] {
         PlaceCaret(5000);
         QApplication::clipboard()->setText(Words(4500, 4));
         QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
       }},
      {"its undo", [&] { QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier); }},
      {"a Backspace over a soft break", [&] {
         PlaceCaret(SoftBreaks()[1]);
         QTest::keyClick(&field, Qt::Key_Backspace);
       }},
      {"a wider field", [&] { field.resize(985, 665); QApplication::processEvents(); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    ASSERT_FALSE(SoftBreaks().empty()) << what;
    const QString text = field.Text();
    for (const int at : SoftBreaks()) {
      for (const int caret : {at - 1, at, at + 1}) {
        PlaceCaret(caret);
        ExpectStateOfText(text, std::string("after ") + what + " at " + std::to_string(caret));
      }
    }
  }
}

TEST_F(LongParagraphTest, UndoRestoresTheTextAndItsPieces) {
  const QString text = Words(9000);
  field.SetText(text);
  const std::vector<int> breaks = SoftBreaks();
  // A paste into a piece, a Backspace over a soft break, and a letter that makes a piece too long.
  PlaceCaret(100);
  QApplication::clipboard()->setText(Words(3000, 3));
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field.Text(), text);
  EXPECT_EQ(SoftBreaks(), breaks);
  PlaceCaret(breaks[1]);
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.Text(), QString(text).remove(breaks[1] - 1, 1));
  QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field.Text(), text);
  EXPECT_EQ(SoftBreaks(), breaks);
  ExpectTidyPieces();
}

TEST_F(LongParagraphTest, CopiesAndCutsLeaveTheSoftBreaksOut) {
  const QString text = Words(9000) + u'\n' + QStringLiteral("fim");
  field.SetText(text);
  const int at = SoftBreaks().front();
  PlaceCaret(at + 10, at - 10);
  QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), text.mid(at - 10, 20));
  EXPECT_EQ(field.SelectedText(), text.mid(at - 10, 20));
  QApplication::clipboard()->setText("antes");  // a cut that copies nothing would leave this
  QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), text.mid(at - 10, 20));
  EXPECT_EQ(field.Text(), QString(text).remove(at - 10, 20));
  field.selectAll();
  EXPECT_EQ(field.SelectedText(), field.Text());
  ExpectTidyPieces();
}

}  // namespace
