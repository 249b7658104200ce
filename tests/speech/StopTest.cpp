// The stop of speech (a bare Ctrl) on every screen: which prompts play, which
// are cut off or dropped, and which commands still act; and a screen's closing,
// which ends its own chains after the prompt sounding.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"

namespace {

using Files = std::vector<std::string>;

}  // namespace

class StopTest : public ScreenTest {
 protected:
  // Ctrl pressed and released with nothing in between; timestamp 0 means none.
  static void BareCtrl(std::uint64_t timestamp = 0) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    press.setTimestamp(timestamp);
    release.setTimestamp(timestamp);
    QApplication::sendEvent(KeyTarget(), &press);
    QApplication::sendEvent(KeyTarget(), &release);
  }

  // Ctrl with a key as the keyboard delivers it: four events queued, so the
  // releases come while the command's handler still waits.
  static void PostCtrlWith(Qt::Key key) {
    QWidget* target = KeyTarget();
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::ControlModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::ControlModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier));
  }

  static void TypeAt(char character, std::uint64_t timestamp) {
    QKeyEvent press(QEvent::KeyPress, QChar(character).toUpper().unicode(), Qt::NoModifier, QString(QChar(character)));
    press.setTimestamp(timestamp);
    QApplication::sendEvent(KeyTarget(), &press);
  }

  std::vector<FakeMediaDevice::Play> PlaysOf(const MediaPlayer& player) const {
    std::vector<FakeMediaDevice::Play> plays;
    for (const auto& play : media.plays())
      if (play.channel == player.Channel()) plays.push_back(play);
    return plays;
  }
  // The file names with "@<ms>" added to those cut off.
  Files Heard(const MediaPlayer& player) const {
    Files files;
    for (const auto& play : PlaysOf(player))
      files.push_back(play.cutAt ? play.file + "@" + std::to_string(*play.cutAt) : play.file);
    return files;
  }
  void SetEditorText(const QString& text) {
    Texto->Memo1->setPlainText(text);
    Texto->Memo1->moveCursor(QTextCursor::End);
  }
};

TEST_F(StopTest, DuringTheMainAnnouncementSilencesItAndLaterInputSpeaks) {
  main().HourNow = [] { return 9; };
  clock.At(2500, [] { BareCtrl(); });
  clock.At(5000, [] { Type('x'); });
  StartProgram();
  EXPECT_EQ(Heard(main().MediaPlayer1), (Files{"Bom Dia.mp3", "Bem-vindo ao Vozinda.mp3@2500", "erro.wav"}));
  EXPECT_EQ(PlaysOf(main().MediaPlayer1).back().start, 5000u);
  EXPECT_FALSE(app().Ended());
}

TEST_F(StopTest, SilencesEveryPlayerAndTheInterruptedMainAnnouncementDoesNotResume) {
  main().HourNow = [] { return 9; };
  clock.At(1500, [] { Type('t'); });      // the editor opens while the greeting sounds
  clock.At(1700, [] { BareCtrl(); });     // both players sound now
  clock.At(2500, [] { Type('x'); });      // typed and echoed as usual
  clock.At(4000, [] { Press(Qt::Key_F, Qt::ControlModifier); });
  StartProgram();
  EXPECT_EQ(Heard(main().MediaPlayer1), (Files{"Bom Dia.mp3@1700"}));
  EXPECT_EQ(Heard(Texto->MediaPlayer1), (Files{"Editor de Texto.mp3@1700", "88.mp3"}));
  EXPECT_TRUE(Texto->Memo1->toPlainText().endsWith("x"));
  EXPECT_FALSE(Texto->isVisible());
  EXPECT_FALSE(app().Ended());
}

TEST_F(StopTest, DuringTheEditorsAnnouncementDropsItsRestAndCommandsStillAct) {
  main().HourNow = [] { return 9; };
  clock.At(20000, [] { Type('t'); });                               // announcement 20000 to 26000
  clock.At(21500, [] { PostCtrlWith(Qt::Key_N); });   // Novo waits for "Arquivo" to end
  clock.At(21800, [] { BareCtrl(); });
  clock.At(23000, [] { Type('a'); });
  clock.At(25000, [] { Press(Qt::Key_F, Qt::ControlModifier); });
  StartProgram();
  EXPECT_EQ(Heard(Texto->MediaPlayer1), (Files{"Editor de Texto.mp3", "Arquivo.mp3@21800", "65.mp3"}));
  EXPECT_EQ(Texto->Memo1->toPlainText(), "a") << "Novo cleared the text without its prompt";
  EXPECT_FALSE(Texto->isVisible());
}

TEST_F(StopTest, DuringASpellingEndsItAndTheNextSpellingIsWhole) {
  main().HourNow = [] { return 9; };
  SetEditorText("um abcdef");
  clock.At(20000, [] { Type('t'); });
  clock.At(27000, [] { PostCtrlWith(Qt::Key_S); });   // A B C D E F from 27000
  clock.At(29300, [] { BareCtrl(); });
  clock.At(31000, [] { PostCtrlWith(Qt::Key_S); });
  clock.At(40000, [] { Press(Qt::Key_F, Qt::ControlModifier); });
  StartProgram();
  const Files heard = Heard(Texto->MediaPlayer1);
  const Files spelled(heard.begin() + 6, heard.end());
  EXPECT_EQ(spelled, (Files{"65.mp3", "66.mp3", "67.mp3@29300", "65.mp3", "66.mp3", "67.mp3", "68.mp3", "69.mp3",
                            "70.mp3"}));
}

TEST_F(StopTest, DuringAResultReadingDropsTheRestAndTheResultStaysShown) {
  main().HourNow = [] { return 9; };
  clock.At(20000, [] { Type('c'); });                     // announcement 20000 to 26000
  clock.At(27000, [] { TypeText("111*111"); });           // echoes cut each other; the last ends at 28000
  clock.At(27000, [] { Press(Qt::Key_Return); });         // reads "12321" from 28000
  clock.At(29500, [] { BareCtrl(); });
  clock.At(32000, [] { Type('f'); });
  StartProgram();
  const Files heard = Heard(Form4->MediaPlayer1);
  const Files reading(heard.end() - 3, heard.end());
  EXPECT_EQ(reading, (Files{"49.mp3", "50.mp3@29500", "Fechar.mp3"}));
  EXPECT_EQ(Form4->Edit2->text(), "12321");
  EXPECT_FALSE(Form4->isVisible());
}

// Ctrl held for a combination runs the combination and stops nothing.
struct ComboCase {
  const char* name;
  Qt::Key key;
  Files heard;
};

void PrintTo(const ComboCase& c, std::ostream* out) { *out << c.name; }

class StopComboTest : public StopTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(StopComboTest, CtrlWithAKeyDuringAChainDoesNotStopIt) {
  main().HourNow = [] { return 9; };
  clock.At(20000, [] { Type('t'); });
  clock.At(21500, [] { PostCtrlWith(GetParam().key); });
  clock.At(40000, [] { Press(Qt::Key_F, Qt::ControlModifier); });
  StartProgram();
  EXPECT_EQ(Heard(Texto->MediaPlayer1), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, StopComboTest,
    ::testing::Values(
        // Copiar starts when "Arquivo" ends; the announcement's next prompt then follows at once.
        ComboCase{"CtrlC", Qt::Key_C,
                  {"Editor de Texto.mp3", "Arquivo.mp3", "Copiar.mp3@22000", "Editar.mp3", "Soletrar.mp3",
                   "Email.mp3", "Repetir.mp3"}},
        // The spelling of "Aqui..." runs inside the announcement, which goes on after it
        // at the time it had computed, cutting off the last letter.
        ComboCase{"CtrlS", Qt::Key_S,
                  {"Editor de Texto.mp3", "Arquivo.mp3", "65.mp3", "81.mp3", "85.mp3", "73.mp3", "46.mp3", "46.mp3",
                   "46.mp3@28000", "Editar.mp3", "Soletrar.mp3", "Email.mp3", "Repetir.mp3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StopTest, ACloseDuringASpellingEndsItAfterTheCurrentLetter) {
  main().HourNow = [] { return 9; };
  SetEditorText(QString(200, u'b'));
  clock.At(20000, [] { Type('t'); });
  clock.At(27000, [] { Press(Qt::Key_S, Qt::ControlModifier); });
  clock.At(29400, [] { Press(Qt::Key_F, Qt::ControlModifier); });   // during the third letter
  StartProgram();
  const Files heard = Heard(Texto->MediaPlayer1);
  EXPECT_EQ(Files(heard.begin() + 6, heard.end()), (Files{"66.mp3", "66.mp3", "66.mp3"}))
      << "the third letter plays to its end; no fourth";
  EXPECT_FALSE(Texto->isVisible());
  EXPECT_EQ(clock.Now(), 29400u) << "nothing is left waiting";
}

TEST_F(StopTest, TheProgramEndsRightAfterFOnceTheEditorThatSpelledHasClosed) {
  main().HourNow = [] { return 9; };
  media.SetLength("Fechar.mp3", 700);
  SetEditorText(QString(200, u'b'));
  clock.At(20000, [] { Type('t'); });
  clock.At(27000, [] { Press(Qt::Key_S, Qt::ControlModifier); });
  clock.At(35000, [] { Press(Qt::Key_F, Qt::ControlModifier); });
  clock.At(40000, [] { Type('f'); });
  StartProgram();
  EXPECT_TRUE(app().Ended());
  EXPECT_EQ(clock.Now(), 40700u);
  EXPECT_EQ(Heard(main().MediaPlayer1).back(), "Fechar.mp3");
}

TEST_F(StopTest, FDuringTheMainAnnouncementThenAStopEndsTheProgramAtOnce) {
  main().HourNow = [] { return 20; };
  clock.At(1500, [] { Type('f'); });   // "Fechar" waits for the greeting: 2000 to 3000
  clock.At(2300, [] { BareCtrl(); });
  StartProgram();
  EXPECT_TRUE(app().Ended());
  EXPECT_EQ(clock.Now(), 2300u);
  EXPECT_EQ(Heard(main().MediaPlayer1), (Files{"Boa Noite.mp3", "Fechar.mp3@2300"}));
}

TEST_F(StopTest, KeysPressedBeforeTheStopButHandledAfterItActWithoutTheirPrompts) {
  main().HourNow = [] { return 9; };
  clock.At(20000, [] { BareCtrl(5000); });
  clock.At(20100, [] { TypeAt('t', 4990); });  // pressed before the stop: opens the editor silently
  clock.At(20200, [] { TypeAt('a', 4995); });  // typed without its echo
  clock.At(20300, [] { TypeAt('b', 5010); });  // pressed after the stop: echoed
  clock.At(22000, [] { Press(Qt::Key_F, Qt::ControlModifier); });
  StartProgram();
  EXPECT_EQ(Heard(Texto->MediaPlayer1), (Files{"66.mp3"}));
  EXPECT_TRUE(Texto->Memo1->toPlainText().endsWith("ab"));
  EXPECT_FALSE(Texto->isVisible());
}

TEST_F(StopTest, OneStopEndsEveryRepeatStillWaitingItsTurn) {
  main().HourNow = [] { return 9; };
  // Three "R" in a row: each announcement waits inside the one before it, and
  // all three would be heard, forty seconds of speech.
  for (std::uint32_t t : {20000u, 20200u, 20400u}) clock.At(t, [] { Type('r'); });
  clock.At(23500, [] { BareCtrl(); });
  int depthAfterStop = -1;
  clock.At(24000, [&] {
    depthAfterStop = pump.Depth();
    Type('x');
  });
  StartProgram();
  EXPECT_EQ(depthAfterStop, 0) << "every announcement had returned";
  Files fromKeys;
  for (const auto& play : PlaysOf(main().MediaPlayer1))
    if (play.start >= 20000) fromKeys.push_back(play.cutAt ? play.file + "@" + std::to_string(*play.cutAt) : play.file);
  EXPECT_EQ(fromKeys, (Files{"Bom Dia.mp3", "Bom Dia.mp3", "Bem-vindo ao Vozinda.mp3", "Opcoes.mp3@23500", "erro.wav"}));
}

// Shift or Alt held, then Ctrl pressed and released: a combination, not a stop.
class HeldModifierCtrlTest : public StopTest, public ::testing::WithParamInterface<Qt::KeyboardModifier> {};

TEST_P(HeldModifierCtrlTest, CtrlTappedWithAnotherModifierHeldStopsNothing) {
  main().HourNow = [] { return 9; };
  clock.At(1500, [] {
    const Qt::KeyboardModifier held = GetParam();
    const Qt::Key heldKey = held == Qt::ShiftModifier ? Qt::Key_Shift : Qt::Key_Alt;
    QWidget* target = KeyTarget();
    QKeyEvent heldDown(QEvent::KeyPress, heldKey, held);
    QKeyEvent ctrlDown(QEvent::KeyPress, Qt::Key_Control, held | Qt::ControlModifier);
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, held);
    QKeyEvent heldUp(QEvent::KeyRelease, heldKey, Qt::NoModifier);
    for (QKeyEvent* event : {&heldDown, &ctrlDown, &ctrlUp, &heldUp}) QApplication::sendEvent(target, event);
  });
  StartProgram();
  EXPECT_EQ(Heard(main().MediaPlayer1).front(), "Bom Dia.mp3") << "the greeting plays to its end";
  EXPECT_EQ(Heard(main().MediaPlayer1).size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Modifiers, HeldModifierCtrlTest, ::testing::Values(Qt::ShiftModifier, Qt::AltModifier),
                         [](const auto& info) { return std::string(info.param == Qt::ShiftModifier ? "Shift" : "Alt"); });

TEST_F(StopTest, KeysHeldBackMoreThanAMinuteBeforeTheStopStaySilent) {
  main().HourNow = [] { return 9; };
  clock.At(20000, [] { BareCtrl(71700); });
  clock.At(20100, [] { TypeAt('r', 5000); });   // pressed 66.7 s before the stop: the announcement stays silent
  clock.At(20200, [] { TypeAt('x', 71800); });  // after it: heard
  StartProgram();
  Files fromKeys;
  for (const auto& play : PlaysOf(main().MediaPlayer1))
    if (play.start >= 20000) fromKeys.push_back(play.file);
  EXPECT_EQ(fromKeys, (Files{"erro.wav"}));
}

TEST_F(StopTest, CtrlWithAClickIsACombinationNotAStop) {
  main().HourNow = [] { return 9; };
  clock.At(1500, [this] {
    QWidget* target = KeyTarget();
    QKeyEvent ctrlDown(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(target, &ctrlDown);
    QTest::mouseClick(main().Client(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(target, &ctrlUp);
  });
  StartProgram();
  EXPECT_EQ(Heard(main().MediaPlayer1).size(), 8u) << "the announcement plays whole";
  EXPECT_EQ(Heard(main().MediaPlayer1).front(), "Bom Dia.mp3");
}
