// The screens' menus from the keyboard: a lone Alt never takes the keyboard away
// from the field, and the field gets the focus back at the next opening.
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"
#include "Unit5.h"

namespace {

const std::string kEditorText = "Digite Seu Texto Aqui...\r\n";

}  // namespace

class MenuKeysTest : public ScreenTest {
 protected:
  // Alt pressed and released with no other key between, as a keyboard sends it.
  static void LoneAlt() {
    QTest::keyPress(KeyTarget(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(KeyTarget(), Qt::Key_Alt, Qt::NoModifier);
  }
};

TEST_F(MenuKeysTest, ALoneAltLeavesTheEditorTypingAcrossAClosingAndReopening) {
  clock.At(20000, [] { Type('t'); });
  clock.At(40000, [] { TypeText("abc"); });
  clock.At(41000, [] { LoneAlt(); });
  clock.At(42000, [] { Press(Qt::Key_F, Qt::ControlModifier); });
  clock.At(50000, [] { Type('t'); });
  clock.At(70000, [&] {
    media.ClearHistory();
    TypeText("casa nova");
  });
  clock.At(80000, [] { Texto->Close(); });
  clock.At(90000, [this] { main().Close(); });
  StartProgram();
  EXPECT_EQ(Texto->Text(), kEditorText + "abccasa nova");
  EXPECT_EQ(FilesOf(Texto->MediaPlayer1), (std::vector<std::string>{"67.mp3", "65.mp3", "83.mp3", "65.mp3", "32.mp3",
                                                                    "78.mp3", "79.mp3", "86.mp3", "65.mp3"}));
}

// After a menu's opening and Esc, keys type into the field again; a menu bar
// holding the focus at a closing is not what the next opening focuses.
TEST_F(MenuKeysTest, TheFieldKeepsTheKeysAfterAMenuAndAtTheNextOpening) {
  clock.At(20000, [] { Type('t'); });
  clock.At(40000, [] { Press(Qt::Key_A, Qt::AltModifier); });
  clock.At(40500, [] { Press(Qt::Key_Escape); });
  clock.At(41000, [] { TypeText("xy"); });
  clock.At(42000, [] {
    Texto->MainMenu1()->setFocus();
    Texto->Close();
  });
  clock.At(50000, [] { Type('t'); });
  clock.At(70000, [] { TypeText("z"); });
  clock.At(71000, [] { Texto->Close(); });
  clock.At(90000, [this] { main().Close(); });
  StartProgram();
  EXPECT_EQ(Texto->Text(), kEditorText + "xyz");
  EXPECT_TRUE(Texto->Memo1->hasFocus() || !Texto->IsShowing());
}

// The calculator and the about screen after a lone Alt: Enter calculates
// (it runs no menu item), and the about screen's keys still answer.
TEST_F(MenuKeysTest, ALoneAltRunsNoMenuItemAndLeavesEveryKeyAnswering) {
  clock.At(20000, [] { Type('c'); });
  clock.At(40000, [] { TypeText("7*6"); });
  clock.At(41000, [] { LoneAlt(); });
  clock.At(41500, [] { Press(Qt::Key_Return); });
  clock.At(50000, [] { Type('f'); });
  clock.At(60000, [] { Type('s'); });
  clock.At(80000, [] { LoneAlt(); });
  clock.At(80500, [] { Press(Qt::Key_Escape); });
  clock.At(81000, [] { Type('f'); });
  clock.At(95000, [this] { main().Close(); });
  StartProgram();
  EXPECT_EQ(Form4->Edit1->text(), "7*6");
  EXPECT_EQ(Form4->Edit2->text(), "42");
  EXPECT_FALSE(Form5->IsShowing());
  EXPECT_FALSE(leftScreenOpen);
}
