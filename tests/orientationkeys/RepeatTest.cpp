// F9 on every screen says again what that screen said last, exactly as it was
// said: the same recordings on its player, the same texts to the speech
// engine; each further press goes one entry back, down to "Início da lista".
#include <QLineEdit>

#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

namespace {

// Each test puts its key presses and closings on the test clock at chosen milliseconds, calls
// StartProgram, and after it returns compares the plays that media recorded, by start time,
// channel and path. The timetable must therefore be complete before StartProgram. The
// parameterised suite makes one screen speak, presses F9 at 60 s and compares the plays on either
// side of that moment. The RepeatTest cases use fixed timetables to check the walk back, the
// separate histories of the screens and what a key does to a running repeat.
const std::string kVoz = ".\\Audio\\Comandos\\Voz\\";

// The using-declarations make ScreenTest's key helpers public, so that the case lambdas, written
// outside any fixture, can call them without an object.
class Keys : public ScreenTest {
 public:
  using ScreenTest::Press;
  using ScreenTest::Type;
  using ScreenTest::TypeText;
};

// Rows fill the members by position, so the two that may be left out stand last; thenOpen still
// runs before act, at 30 s against 40 s.
struct RepeatCase {
  // Ends the test's name, so it must be unique in the suite and made of letters, digits or
  // underscores.
  const char* name;
  std::function<void()> open;            // at 20 s: opens the screen in front (nothing: the main menu)
  std::function<void()> act;             // at 40 s: what makes it speak (nothing: its announcement)
  // A function rather than a reference: the screen pointer is read when the test calls it, after
  // StartProgram, not when the row is built.
  std::function<MediaPlayer&()> player;  // where it speaks
  int failureBoxes = 0;                  // boxes the act shows
  std::function<void()> thenOpen;        // at 30 s: opens a screen from that one
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// bytes.
void PrintTo(const RepeatCase& c, std::ostream* out) { *out << c.name; }

class RepeatKindsTest : public ScreenTest, public ::testing::WithParamInterface<RepeatCase> {
 protected:
  // The paths (or speech texts) started on a channel in [from, to).
  std::vector<std::string> Between(int channel, std::uint32_t from, std::uint32_t to) const {
    // The open upper end keeps a play that F9 starts at exactly 60000 out of the window before it
    // and in the window after it.
    std::vector<std::string> paths;
    for (const auto& play : media.plays())
      if (play.channel == channel && play.start >= from && play.start < to) paths.push_back(play.path);
    return paths;
  }
};

TEST_P(RepeatKindsTest, F9SaysTheLastThingAgainExactlyAsItWasSaid) {
  const RepeatCase& c = GetParam();
  main().HourNow = [] { return 9; };
  if (c.open) clock.At(20000, c.open);
  if (c.thenOpen) clock.At(30000, c.thenOpen);
  if (c.act) clock.At(40000, c.act);
  std::size_t textsBefore = 0;
  // The count is taken in the same callback, just before the key, so the texts from that index on
  // are those asked for since F9.
  clock.At(60000, [&] {
    textsBefore = engine.texts.size();
    Keys::Press(Qt::Key_F9);
  });
  // Closes the innermost screen first; the second round is for the e-mail screen standing over the
  // editor. With no modal screen the cast gives null and the round does nothing.
  clock.At(90000, [] {
    for (int i = 0; i < 2; ++i)
      if (auto* screen = qobject_cast<Screen*>(QApplication::activeModalWidget())) screen->Close();
  });
  StartProgram();
  const int channel = c.player().Channel();
  // The window opens at the step that makes the screen speak: 40000 for EditorEcho, which leaves
  // out the editor's announcement, 20000 for HelpRecording, 0 for MainAnnouncement.
  const std::uint32_t from = c.act ? 40000 : (c.open ? 20000 : 0);
  const std::vector<std::string> said = Between(channel, from, 60000);
  // Without this, a screen that said nothing would pass, since two empty lists are equal.
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(Between(channel, 60000, 90000), said);
  // Texts of the engine are asked for again, the same ones.
  const std::vector<std::string> again(engine.texts.begin() + static_cast<std::ptrdiff_t>(textsBefore), engine.texts.end());
  std::vector<std::string> spoken;
  // A play whose path does not begin with the audio folder is a text for the engine. For a case
  // made of recordings alone this list is empty, and F9 must then ask the engine for nothing.
  for (const std::string& path : said)
    if (path.find(".\\Audio\\") != 0) spoken.push_back(path);
  EXPECT_EQ(again, spoken);
  // Counted over the whole run: the e-mail refusal shows its one box at 40 s, and repeating it
  // must not show a second.
  EXPECT_EQ(failureBoxes, c.failureBoxes);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RepeatKindsTest,
    ::testing::Values(
        RepeatCase{"MainAnnouncement", nullptr, nullptr, [] () -> MediaPlayer& { return Main->MediaPlayer1; }},
        RepeatCase{"MainErrorSound", nullptr, [] { Keys::Type('x'); }, [] () -> MediaPlayer& { return Main->MediaPlayer1; }},
        RepeatCase{"EditorAnnouncement", [] { Keys::Type('t'); }, nullptr, [] () -> MediaPlayer& { return Texto->MediaPlayer1; }},
        RepeatCase{"EditorEcho", [] { Keys::Type('t'); }, [] { Keys::Type('q'); }, [] () -> MediaPlayer& { return Texto->MediaPlayer1; }},
        RepeatCase{"EditorSpelling", [] { Keys::Type('t'); }, [] { Keys::Press(Qt::Key_S, Qt::ControlModifier); },
                   [] () -> MediaPlayer& { return Texto->MediaPlayer1; }},
        RepeatCase{"EditorLineReading", [] { Keys::Type('t'); }, [] { Keys::Press(Qt::Key_F3); },
                   [] () -> MediaPlayer& { return Texto->MediaPlayer1; }},
        RepeatCase{"EditorWordEchoConfirmation", [] { Keys::Type('t'); }, [] { Keys::Press(Qt::Key_F4); },
                   [] () -> MediaPlayer& { return Texto->MediaPlayer1; }},
        RepeatCase{"EditorSpeechSetting", [] { Keys::Type('t'); }, [] { Keys::Press(Qt::Key_F6); },
                   [] () -> MediaPlayer& { return Texto->MediaPlayer1; }},
        RepeatCase{"EmailRefusalOnTheEditorsPlayer", [] { Keys::Type('t'); },
                   [] {
                     email->Edit4->setText("semarroba");  // typed, each key would be a thing said of its own
                     Keys::Press(Qt::Key_Return);
                   },
                   [] () -> MediaPlayer& { return Texto->MediaPlayer1; }, 1,
                   [] { Keys::Press(Qt::Key_V, Qt::AltModifier); }},
        RepeatCase{"CalculatorResult", [] { Keys::Type('c'); },
                   [] {
                     // Set directly, because typed characters would be echoed inside the window
                     // from 40000 and F9 would not repeat them along with the result.
                     Form4->Edit1->setText("7*6");
                     Keys::Press(Qt::Key_Return);
                   },
                   [] () -> MediaPlayer& { return Form4->MediaPlayer1; }},
        RepeatCase{"CalculatorReading", [] { Keys::Type('c'); },
                   [] {
                     Form4->Edit2->setText("42");
                     Keys::Press(Qt::Key_F2);
                   },
                   [] () -> MediaPlayer& { return Form4->MediaPlayer1; }},
        RepeatCase{"AboutReading", [] { Keys::Type('s'); }, [] { Keys::Press(Qt::Key_F2); },
                   [] () -> MediaPlayer& { return Form5->MediaPlayer1; }},
        RepeatCase{"HelpRecording", [] { Keys::Type('a'); }, nullptr, [] () -> MediaPlayer& { return Form6->MediaPlayer1; }}),
    [](const auto& info) { return std::string(info.param.name); });

class RepeatTest : public ScreenTest {};

TEST_F(RepeatTest, EachPressGoesOneFurtherBackToTheStartOfTheList) {
  main().HourNow = [] { return 9; };
  // Short recordings let the six of the announcement, repeated from 42000, end by 42600, before
  // the press at 43000 could cut them.
  media.defaultLengthMs = 100;
  clock.At(20000, [] { Keys::Type('t'); });
  clock.At(30000, [] { Keys::Type('a'); });
  clock.At(31000, [] { Keys::Type('b'); });
  // Five presses for three entries: "b", "a" and the announcement, then two presses at the start
  // of the list.
  for (std::uint32_t at : {40000u, 41000u, 42000u, 43000u, 44000u}) clock.At(at, [] { Keys::Press(Qt::Key_F9); });
  clock.At(50000, [] { Keys::Type('c'); });  // something new: the walk starts again from it
  clock.At(51000, [] { Keys::Press(Qt::Key_F9); });
  clock.At(60000, [] { Texto->Close(); });
  StartProgram();
  std::vector<std::pair<std::uint32_t, std::string>> heard;
  // Starting at 40000 leaves out the announcement and the first echoes of "a" and "b". Texto is
  // read after its closing, so the screen object must outlive it.
  for (const auto& play : media.plays())
    if (play.channel == Texto->MediaPlayer1.Channel() && play.start >= 40000) heard.emplace_back(play.start, play.file);
  // The announcement comes back whole as one entry, its parts 100 ms apart. At the end of the walk
  // the last press stays there and does not wrap round to "b".
  const std::vector<std::pair<std::uint32_t, std::string>> expected = {
      {40000, "66.mp3"},                                        // b
      {41000, "65.mp3"},                                        // a
      {42000, "Editor de Texto.mp3"}, {42100, "Arquivo.mp3"}, {42200, "Editar.mp3"},
      {42300, "Soletrar.mp3"}, {42400, "Email.mp3"}, {42500, "Repetir.mp3"},
      {43000, "Inicio da lista.mp3"},
      {44000, "Inicio da lista.mp3"},
      {50000, "67.mp3"},
      {51000, "67.mp3"}};
  EXPECT_EQ(heard, expected);
}

// The editor's "q" is the newest sound of the program when F9 is pressed, yet the main menu must
// go back to its own error sound from 20 s.
TEST_F(RepeatTest, EachScreenRepeatsOnlyWhatItSaid) {
  main().HourNow = [] { return 9; };
  clock.At(20000, [] { Keys::Type('x'); });      // the main menu's error sound
  clock.At(25000, [] { Keys::Type('t'); });
  clock.At(40000, [] { Keys::Type('q'); });
  clock.At(45000, [] { Texto->Close(); });
  clock.At(50000, [] { Keys::Press(Qt::Key_F9); });  // back on the main menu
  clock.At(60000, [] { Keys::Type('f'); });
  StartProgram();
  std::vector<std::string> atRepeat;
  // No channel is filtered here, so a sound started at that instant by another player would fail
  // the test too.
  for (const auto& play : media.plays())
    if (play.start == 50000) atRepeat.push_back(play.path);
  EXPECT_EQ(atRepeat, std::vector<std::string>{".\\Audio\\Comandos\\Main\\erro.wav"});
}

TEST_F(RepeatTest, AKeyPressedDuringARepeatEndsItAndIsTheNextThingRepeated) {
  main().HourNow = [] { return 9; };
  clock.At(20000, [] { Keys::Type('t'); });  // the announcement: six recordings of 1 s
  clock.At(40000, [] { Keys::Press(Qt::Key_F9); });
  clock.At(41500, [] { Keys::Type('q'); });
  clock.At(50000, [] { Keys::Press(Qt::Key_F9); });
  clock.At(60000, [] { Texto->Close(); });
  StartProgram();
  std::vector<std::pair<std::uint32_t, std::string>> heard;
  for (const auto& play : media.plays())
    if (play.channel == Texto->MediaPlayer1.Channel() && play.start >= 40000) heard.emplace_back(play.start, play.file);
  // The key at 41500 cuts the second recording halfway, and the third, due at 42000, never starts.
  // The F9 at 50000 then gives the single echo, not the rest of the announcement.
  const std::vector<std::pair<std::uint32_t, std::string>> expected = {
      {40000, "Editor de Texto.mp3"}, {41000, "Arquivo.mp3"}, {41500, "81.mp3"}, {50000, "81.mp3"}};
  EXPECT_EQ(heard, expected);
}

TEST_F(RepeatTest, RepeatsAreNotThemselvesRepeatedAndStopsEndThem) {
  main().HourNow = [] { return 9; };
  clock.At(20000, [] { Keys::Type('c'); });
  clock.At(30000, [] {
    // Typed, not set, so that each key leaves an entry of its own and the echo of "6" stands just
    // before the result.
    Keys::TypeText("7*6");
    Keys::Press(Qt::Key_Return);
  });
  clock.At(40000, [] { Keys::Press(Qt::Key_F9); });
  clock.At(40500, [] {
    Keys::Press(Qt::Key_Control);  // a bare Ctrl: press and release
  });
  clock.At(45000, [] { Keys::Press(Qt::Key_F9); });  // one further back: the announcement, not the repeat
  clock.At(60000, [] { Form4->Close(); });
  StartProgram();
  std::vector<std::string> at40, at45;
  // If the stop failed, the second digit would start at 41000, inside the first window, and show
  // up in at40.
  for (const auto& play : media.plays()) {
    if (play.channel != Form4->MediaPlayer1.Channel()) continue;
    if (play.start >= 40000 && play.start < 45000) at40.push_back(play.file);
    if (play.start >= 45000 && play.start < 46000) at45.push_back(play.file);
  }
  EXPECT_EQ(at40, std::vector<std::string>{"52.mp3"});  // "4", then the stop: "2" never starts
  EXPECT_EQ(at45, std::vector<std::string>{"54.mp3"});  // the echo of "6" typed before Enter
}

}  // namespace
