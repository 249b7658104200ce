// The way of a key through the program, in the order keys come: a key sent to a
// screen that has closed goes to the one in front; a held function key's
// repeats do not nest a new answer while the first is still answered.
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

#include "Fields.h"
#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit2.h"

namespace {

const std::string kEditorText = "Digite Seu Texto Aqui...\r\n";

// A held key's repeated press, as the keyboard sends it.
void AutoRepeat(Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(QApplication::focusWidget(), &press);
}

}  // namespace

class KeyPathTest : public ScreenTest {};

// Ctrl+F closes the editor while "f" waits in the window system's queue for the
// editor's window: the "f" is the main menu's, which ends the program.
TEST_F(KeyPathTest, AKeyForAScreenThatClosedGoesToTheScreenInFront) {
  clock.At(20000, [] { Type('t'); });
  clock.At(40000, [] {
    QueueKey(Qt::Key_F, QString(QChar(6)), Qt::ControlModifier);
    QueueKey(Qt::Key_F, QStringLiteral("f"));
  });
  StartProgram();
  EXPECT_EQ(Texto->Text(), kEditorText);
  EXPECT_TRUE(app().EndRequested());
  EXPECT_EQ(FilesOf(main().MediaPlayer1).back(), "Fechar.mp3");
}

// Held F2: the repeats that come while the first press reads are dropped; a
// repeat after the reading has ended reads again.
TEST_F(KeyPathTest, HeldF2RepeatsDoNotNestReadings) {
  engine.lengths = {{"Um.", 1000}, {"Dois.", 1000}};
  clock.At(20000, [] { Type('t'); });
  clock.At(40000, [] {
    Texto->Memo1->SetText("Um. Dois.");
    Press(Qt::Key_Home, Qt::ControlModifier);
    Press(Qt::Key_F2);
  });
  for (std::uint32_t t : {40100, 40500, 1500 + 40000})
    clock.At(t, [] { AutoRepeat(Qt::Key_F2); });
  clock.At(45000, [] { AutoRepeat(Qt::Key_F2); });  // the reading has ended: it reads again from the end
  clock.At(50000, [] { Texto->Close(); });
  clock.At(60000, [this] { main().Close(); });
  StartProgram();
  EXPECT_EQ(engine.texts, (std::vector<std::string>{"Um.", "Dois.", "Um.", "Dois."}));
}
