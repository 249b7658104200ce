// The main menu: greeting and announcement, its keys and clicks, and keys
// pressed while it speaks.
#include <QLabel>
#include <QTest>

#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

namespace {

// Runs the main menu on a fake clock and a fake media device and compares what was played, and
// when, with lists built from these seven prompts in spoken order. HourNow and the inputs for the
// start-up run are set before StartProgram, since the checks after it look at the finished run.
// Prompts last 1000 ms unless a test sets a length, so the eight of an announcement start at 1000,
// 2000 and so on to 8000. An input at 1500 therefore lands inside the greeting, and one at 20000
// in the silence afterwards.
const std::vector<std::string> kOptions = {"Bem-vindo ao Vozinda.mp3", "Opcoes.mp3", "Editor de Texto.mp3",
                                           "Calculadora.mp3", "Sobre.mp3", "Repetir.mp3", "Fechar.mp3"};

// Gives eight files, the greeting first. The end times of 8000 and 9000 expected further down
// depend on this count.
std::vector<std::string> Announcement(const std::string& greeting) {
  std::vector<std::string> files{greeting};
  files.insert(files.end(), kOptions.begin(), kOptions.end());
  return files;
}

// The first list is taken by value, so it can be extended and returned without touching the
// caller's copy.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

class MainMenuTest : public ScreenTest {};

struct GreetingCase {
  int hour;
  const char* label;
  const char* prompt;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case, so it must
// stay in the namespace of its type.
void PrintTo(const GreetingCase& c, std::ostream* out) { *out << "hour " << c.hour; }

class MainGreetingTest : public ScreenTest, public ::testing::WithParamInterface<GreetingCase> {};

TEST_P(MainGreetingTest, GreetsByTheHourAndReadsTheOptionsBackToBack) {
  // GetParam is static, so the lambda needs no capture and reads the case whenever the menu asks
  // for the hour.
  main().HourNow = [] { return GetParam().hour; };
  StartProgram();
  EXPECT_EQ(main().Label7->text(), QString::fromUtf8(GetParam().label));
  EXPECT_EQ(FilesOf(main().MediaPlayer1), Announcement(GetParam().prompt));
  const auto& plays = media.plays();
  // With one-second prompts, back to back means play i starts at 1000 + 1000 * i; a gap or an
  // overlap anywhere shifts a start and fails.
  for (std::size_t i = 0; i < plays.size(); ++i) {
    EXPECT_EQ(plays[i].start, 1000 + 1000 * i) << plays[i].file;
    EXPECT_FALSE(plays[i].cutAt) << plays[i].file;
  }
  EXPECT_FALSE(app().Ended());
}

INSTANTIATE_TEST_SUITE_P(Hours, MainGreetingTest,
                         ::testing::Values(GreetingCase{4, "Boa Noite!", "Boa Noite.mp3"},
                                           GreetingCase{5, "Bom dia!", "Bom Dia.mp3"},
                                           GreetingCase{11, "Bom dia!", "Bom Dia.mp3"},
                                           GreetingCase{12, "Boa Tarde!", "Boa Tarde.mp3"},
                                           GreetingCase{18, "Boa Tarde!", "Boa Tarde.mp3"},
                                           GreetingCase{19, "Boa Noite!", "Boa Noite.mp3"},
                                           GreetingCase{0, "Boa Noite!", "Boa Noite.mp3"}));

struct KeyCase {
  char key;
  const char* opens;  // object name of the screen opened, or "" for none
  std::vector<std::string> spoken;  // what the main screen says after its announcement
};

// Printed as a number because Enter, Escape and Backspace have no visible character: 't' shows as
// 116, '\r' as 13.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << "key " << static_cast<int>(c.key); }

class MainKeyTest : public ScreenTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MainKeyTest, EachKeyDoesWhatItsLabelSays) {
  main().HourNow = [] { return 9; };
  QString opened;
  clock.At(20000, [] { Type(GetParam().key); });
  // Five seconds after the key, whatever screen it opened is noted and closed. If none is open the
  // cast gives null and the name stays empty, which equals the "" of the table.
  clock.At(25000, [&] {
    if (auto* screen = qobject_cast<Screen*>(QApplication::activeModalWidget())) {
      opened = screen->objectName();
      screen->Close();
    }
  });
  StartProgram();
  EXPECT_EQ(opened, GetParam().opens);
  // For 'r' this expects sixteen files, the announcement twice; for a key that opens a screen, the
  // main player must have added nothing.
  EXPECT_EQ(FilesOf(main().MediaPlayer1), Concat(Announcement("Bom Dia.mp3"), GetParam().spoken));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MainKeyTest,
    ::testing::Values(KeyCase{'t', "Texto", {}}, KeyCase{'T', "Texto", {}}, KeyCase{'c', "Form4", {}},
                      KeyCase{'C', "Form4", {}}, KeyCase{'a', "Form6", {}}, KeyCase{'A', "Form6", {}},
                      KeyCase{'s', "Form5", {}}, KeyCase{'S', "Form5", {}}, KeyCase{'r', "", Announcement("Bom Dia.mp3")},
                      KeyCase{'x', "", {"erro.wav"}}, KeyCase{'\r', "", {"erro.wav"}},
                      KeyCase{'\x1b', "", {"erro.wav"}}, KeyCase{'\b', "", {"erro.wav"}},
                      KeyCase{'7', "", {"erro.wav"}}));

TEST_F(MainMenuTest, LabelClicksOpenScreensOrRepeat) {
  struct Case {
    QLabel* label;
    const char* opens;
  };
  main().HourNow = [] { return 9; };
  StartProgram();
  for (const Case& c : {Case{main().Label2, "Texto"}, Case{main().Label3, "Form4"}, Case{main().Label4, "Form6"},
                        Case{main().Sobre, "Form5"}, Case{main().Label11, ""}}) {
    QString opened;
    // Drops the plays of start-up and of earlier rounds; otherwise the repeat label would be
    // compared with more than its own eight files.
    media.ClearHistory();
    // Scheduled before the click, so that it is already pending when a modal screen comes up.
    clock.After(100, [&] {
      if (auto* screen = qobject_cast<Screen*>(QApplication::activeModalWidget())) {
        opened = screen->objectName();
        screen->Close();
      }
    });
    QTest::mouseClick(c.label, Qt::LeftButton);
    RunMessageLoop();
    EXPECT_EQ(opened, c.opens) << c.label->objectName().toStdString();
    if (c.label == main().Label11) {
      EXPECT_EQ(FilesOf(main().MediaPlayer1), Announcement("Bom Dia.mp3"));
    }
  }
}

TEST_F(MainMenuTest, TOpensTheEditorMidChainAndTheChainResumesAfterItCloses) {
  main().HourNow = [] { return 14; };
  clock.At(1500, [] { QueueKey(Qt::Key_T, "t"); });  // handled by the greeting's wait
  clock.At(8000, [] { Texto->Close(); });  // after the editor's own announcement (1500 to 6500)
  StartProgram();
  std::vector<FakeMediaDevice::Play> plays;
  // The device records every player, so the editor's own prompts are filtered out before the main
  // chain is indexed.
  for (const auto& play : media.plays())
    if (play.channel == main().MediaPlayer1.Channel()) plays.push_back(play);
  // ASSERT rather than EXPECT: a wrong list ends the test before plays[0] and plays[1] are read.
  ASSERT_EQ(FilesOf(main().MediaPlayer1), Announcement("Boa Tarde.mp3"));
  EXPECT_FALSE(plays[0].cutAt);      // the greeting plays on while the editor is open
  // Undisturbed, the second prompt would start at 2000, when the greeting ends; the open editor
  // holds it back by six seconds.
  EXPECT_EQ(plays[1].start, 8000u);  // the chain goes on once the editor has closed
  EXPECT_FALSE(Texto->isVisible());
}

TEST_F(MainMenuTest, FDuringTheAnnouncementSaysGoodbyeAndEndsAfterTheChain) {
  main().HourNow = [] { return 20; };
  clock.At(1500, [] { QueueKey(Qt::Key_F, "f"); });  // handled by the greeting's wait
  StartProgram();
  auto expected = Announcement("Boa Noite.mp3");
  // F at 1500 does not cut the greeting short: Fechar follows it, and the seven options still come
  // after that.
  expected.insert(expected.begin() + 1, "Fechar.mp3");  // after the greeting it interrupted
  EXPECT_EQ(FilesOf(main().MediaPlayer1), expected);
  EXPECT_TRUE(app().Ended());
  // Nine prompts now instead of eight, so the last one starts at 1000 + 8 * 1000.
  EXPECT_EQ(clock.Now(), 9000u);  // ends once the chain has started its last prompt
  for (const auto& play : media.plays()) EXPECT_FALSE(play.cutAt) << play.file;
}

TEST_F(MainMenuTest, FAfterTheAnnouncementLetsFecharPlayToItsEndThenEnds) {
  main().HourNow = [] { return 9; };
  // A length other than the usual 1000 shows that the end waits for this recording: 20000 + 700
  // gives the 20700 below.
  media.SetLength("Fechar.mp3", 700);
  clock.At(20000, [] { Type('F'); });
  StartProgram();
  EXPECT_TRUE(app().Ended());
  EXPECT_EQ(FilesOf(main().MediaPlayer1).back(), "Fechar.mp3");
  EXPECT_FALSE(media.plays().back().cutAt);
  EXPECT_EQ(clock.Now(), 20700u);
}

// All three later inputs fall within the 700 ms of Fechar. A handled 'x' would add erro.wav to the
// main player, and an opened screen would leave prompts in its own player, so the lists and the
// unchanged end time together show that nothing got through.
TEST_F(MainMenuTest, OnceFHasAskedTheEndKeysAndClicksAreIgnored) {
  main().HourNow = [] { return 9; };
  media.SetLength("Fechar.mp3", 700);
  clock.At(20000, [] { Type('F'); });
  clock.At(20100, [] { Type('t'); });
  clock.At(20200, [this] { QTest::mouseClick(main().Label3, Qt::LeftButton); });
  clock.At(20300, [] { Type('x'); });
  StartProgram();
  EXPECT_TRUE(app().Ended());
  EXPECT_EQ(FilesOf(main().MediaPlayer1), Concat(Announcement("Bom Dia.mp3"), {"Fechar.mp3"}));
  EXPECT_FALSE(media.plays().back().cutAt);
  EXPECT_TRUE(FilesOf(Texto->MediaPlayer1).empty());  // neither the editor
  EXPECT_TRUE(FilesOf(Form4->MediaPlayer1).empty());  // nor the calculator opened
  EXPECT_EQ(clock.Now(), 20700u);
}

// Unlike the F key, the click plays no Fechar, so the clock must still stand at the moment of the
// click.
TEST_F(MainMenuTest, ClickOnFecharEndsAtOnceWithoutAPrompt) {
  main().HourNow = [] { return 9; };
  clock.At(20000, [this] { QTest::mouseClick(main().Label6, Qt::LeftButton); });
  StartProgram();
  EXPECT_TRUE(app().Ended());
  EXPECT_EQ(FilesOf(main().MediaPlayer1), Announcement("Bom Dia.mp3"));
  EXPECT_EQ(clock.Now(), 20000u);
}

// The close request at 2500 comes during the second prompt, yet all eight are still started before
// the program ends.
TEST_F(MainMenuTest, TitleBarCloseDuringTheAnnouncementEndsWhenItHasFinished) {
  main().HourNow = [] { return 9; };
  clock.At(2500, [this] { main().close(); });
  StartProgram();
  EXPECT_TRUE(app().Ended());
  EXPECT_EQ(FilesOf(main().MediaPlayer1), Announcement("Bom Dia.mp3"));
  EXPECT_EQ(clock.Now(), 8000u);  // once the chain has started its last prompt
}

TEST_F(MainMenuTest, AMissingPromptShowsOneBoxSkipsTheRestAndLeavesTheProgramUsable) {
  main().HourNow = [] { return 9; };
  // Opcoes is the third file of the chain, so two prompts play before the failure and five after
  // it must be left out.
  audio->Remove("Main", "Opcoes.mp3");
  // A wrong key after the failure must still get its error sound, which shows that the menu goes
  // on handling input.
  clock.At(10000, [] { Type('x'); });
  StartProgram();
  EXPECT_EQ(failureBoxes, 1);
  ASSERT_EQ(failureTexts.size(), 1);
  EXPECT_TRUE(failureTexts[0].contains("Opcoes.mp3")) << failureTexts[0].toStdString();
  // The outer parentheses keep the commas inside the braces from being read as extra macro
  // arguments.
  EXPECT_EQ(FilesOf(main().MediaPlayer1),
            (std::vector<std::string>{"Bom Dia.mp3", "Bem-vindo ao Vozinda.mp3", "erro.wav"}));
  EXPECT_FALSE(app().Ended());
}

// The calculator is open from 20000 to 21000. A menu that spoke again on its return would have
// more than the one announcement in its list.
TEST_F(MainMenuTest, AfterAScreenClosesTheMainMenuStaysSilent) {
  main().HourNow = [] { return 9; };
  clock.At(20000, [] { Type('c'); });
  clock.At(21000, [] { Form4->Close(); });
  StartProgram();
  EXPECT_EQ(FilesOf(main().MediaPlayer1), Announcement("Bom Dia.mp3"));
  EXPECT_EQ(QApplication::activeWindow(), &main());
}

// Keys are handled while a prompt is being waited for, so if each repeat of R began an
// announcement inside that wait, the message loops would nest ever deeper.
TEST_F(MainMenuTest, AHeldKeyCannotPileUpNestedAnnouncements) {
  main().HourNow = [] { return 9; };
  // "R" held for 30 s: one press, then an auto-repeat every 33 ms.
  clock.At(20000, [] { QTest::keyPress(KeyTarget(), 'r'); });
  for (std::uint32_t t = 20500; t < 50000; t += 33)
    clock.At(t, [] {
      // Built by hand to set the auto-repeat flag, which is what tells these 894 events from the
      // single real press at 20000.
      QKeyEvent repeat(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, "r", /*autorep=*/true);
      QApplication::sendEvent(KeyTarget(), &repeat);
    });
  clock.At(50000, [] { QTest::keyRelease(KeyTarget(), 'r'); });
  // Reset right before the run, so the depth read afterwards belongs to this run alone.
  pump.ResetMaxDepth();
  StartProgram();
  EXPECT_LE(pump.MaxDepthSeen(), 2);
  EXPECT_FALSE(app().Ended());
}

TEST_F(MainMenuTest, AFloodOfDistinctPressesIsBoundedInDepth) {
  main().HourNow = [] { return 9; };
  // Here 910 separate presses arrive without the auto-repeat flag, so ignoring repeats does not
  // help; the depth limit itself must hold.
  for (std::uint32_t t = 20000; t < 50000; t += 33) clock.At(t, [] { Type('r'); });
  pump.ResetMaxDepth();
  StartProgram();
  EXPECT_LE(pump.MaxDepthSeen(), Application::kMaxInputDepth);
}
