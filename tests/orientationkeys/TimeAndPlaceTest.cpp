// F12 says the time, twice within a second the date, from the clock the test
// sets; F11 says the screen, the field and what stands there. Both speak on
// the screen in front (the e-mail screen on the editor's player) and, without
// a speech engine, answer with the error sound.
#include <QLineEdit>

#include "Cp1252.h"
#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

namespace {

// Drives the whole program through scripted key presses and checks which sounds it plays. Each
// test first queues its keys on the test's clock, then calls StartProgram, and only afterwards
// compares the plays recorded by media, so nothing queued later would be heard. One fixture fixes
// the local time for F12; the other takes a table of screens for F11. Keys makes the protected key
// helpers public, because the lambdas in that table are written outside any fixture and could not
// reach them otherwise.
class Keys : public ScreenTest {
 public:
  using ScreenTest::Press;
  using ScreenTest::Type;
  using ScreenTest::TypeText;
};

class TimeKeyTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    main().HourNow = [] { return 14; };
    // Year, month, day, weekday, hour, minute: the 1 is the Monday ("Segunda-feira") of the spoken
    // date, and 14 and 5 give "14 horas e 5 minutos". The hour agrees with HourNow above.
    Application::SetLocalTime([] { return orientation::LocalTime{2026, 12, 21, 1, 14, 5}; });
  }
  // The texts the engine was asked for from start on, and the plays of the main player then.
  std::vector<std::string> TextsFrom(std::uint32_t start) const {
    std::vector<std::string> texts;
    // The bound is inclusive, so a sound that starts at the very millisecond of the key press
    // counts, while earlier announcements are left out.
    for (const auto& play : media.plays())
      if (play.start >= start && play.channel == Main->MediaPlayer1.Channel()) texts.push_back(play.file);
    return texts;
  }
};

TEST_F(TimeKeyTest, OncePressedSaysTheTimeTwiceWithinASecondTheDate) {
  clock.At(20000, [] { Keys::Press(Qt::Key_F12); });
  // This press and the next are 900 ms apart and give time, then date; the later pair, exactly
  // 1000 ms apart, gives the time twice. The limit itself is therefore outside the window.
  clock.At(30000, [] { Keys::Press(Qt::Key_F12); });
  clock.At(30900, [] { Keys::Press(Qt::Key_F12); });
  clock.At(40000, [] { Keys::Press(Qt::Key_F12); });
  clock.At(41000, [] { Keys::Press(Qt::Key_F12); });  // a whole second later: the time again
  clock.At(50000, [] { Keys::Type('f'); });
  StartProgram();
  const std::vector<std::string> expected = {"São 14 horas e 5 minutos", "São 14 horas e 5 minutos",
                                             "Segunda-feira, 21 de dezembro de 2026", "São 14 horas e 5 minutos",
                                             "São 14 horas e 5 minutos", "Fechar.mp3"};
  EXPECT_EQ(TextsFrom(20000), expected);
  EXPECT_EQ(failureBoxes, 0);
}

TEST_F(TimeKeyTest, WithoutAnEngineTheErrorSoundAnswers) {
  engine.missing = true;
  clock.At(20000, [] { Keys::Press(Qt::Key_F12); });
  clock.At(30000, [] { Keys::Press(Qt::Key_F11); });
  // Fechar.mp3 as the last play shows that the program still obeys keys after both errors.
  clock.At(40000, [] { Keys::Type('f'); });
  StartProgram();
  EXPECT_EQ(TextsFrom(20000), (std::vector<std::string>{"erro.wav", "erro.wav", "Fechar.mp3"}));
  EXPECT_EQ(failureBoxes, 0);
}

struct PlaceCase {
  // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // May be null, as for the main menu, which needs no key to reach it; prepare may be null too.
  std::function<void()> open;             // at 20 s
  std::function<void()> prepare;          // at 40 s, before F11 at 50 s
  // A function rather than a reference, so the global screen pointer is read when the test runs,
  // not when the table is built.
  std::function<MediaPlayer&()> player;
  const char* said;                       // UTF-8
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class WhereAmITest : public ScreenTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(WhereAmITest, F11SaysTheScreenTheFieldAndWhatStandsThere) {
  const PlaceCase& c = GetParam();
  main().HourNow = [] { return 9; };
  if (c.open) clock.At(20000, c.open);
  if (c.prepare) clock.At(40000, c.prepare);
  clock.At(50000, [] { Keys::Press(Qt::Key_F11); });
  // The active modal widget is asked for anew on each pass, so the second can reach a screen lying
  // under the first. The cast gives null when there is no such screen, and the pass does nothing.
  clock.At(60000, [] {
    for (int i = 0; i < 2; ++i)
      if (auto* screen = qobject_cast<Screen*>(QApplication::activeModalWidget())) screen->Close();
  });
  StartProgram();
  std::vector<std::pair<int, std::string>> said;
  for (const auto& play : media.plays())
    if (play.start == 50000) said.emplace_back(play.channel, play.file);
  // Plays of every channel are compared, so a second sound at that moment fails the test just as
  // the wrong player does.
  EXPECT_EQ(said, (std::vector<std::pair<int, std::string>>{{c.player().Channel(), c.said}}));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WhereAmITest,
    ::testing::Values(
        PlaceCase{"MainMenu", nullptr, nullptr, [] () -> MediaPlayer& { return Main->MediaPlayer1; }, "Menu principal."},
        PlaceCase{"EditorAtTheStart", [] { Keys::Type('t'); }, [] { Texto->Memo1->clear(); },
                  [] () -> MediaPlayer& { return Texto->MediaPlayer1; },
                  "Editor de texto. Campo Texto. Linha 1 de 1, coluna 1. Palavras: 0."},
        PlaceCase{"EditorOnTheSecondLine", [] { Keys::Type('t'); },
                  [] {
                    Texto->Memo1->SetText("Bom dia\nmeu caro amigo");
                    // "Bom dia" takes offsets 0 to 6 and CR LF 7 and 8, so the second line starts
                    // at 9; 13 is four characters further, which is column 5 counted from 1.
                    Texto->SetSelection(13, 0);  // after "meu c": CR LF counts two
                  },
                  [] () -> MediaPlayer& { return Texto->MediaPlayer1; },
                  "Editor de texto. Campo Texto. Linha 2 de 2, coluna 5. Palavras: 5."},
        PlaceCase{"EmailField", [] { Keys::Type('t'); },
                  [] {
                    // Pressed in the editor, so the e-mail screen is in front when F11 comes ten
                    // seconds later.
                    Keys::Press(Qt::Key_V, Qt::AltModifier);
                  },
                  [] () -> MediaPlayer& { return Texto->MediaPlayer1; },
                  "Endereço de e-mail. Campo Endereço de e-mail do destinatário."},
        PlaceCase{"CalculatorExpression", [] { Keys::Type('c'); },
                  [] {
                    Keys::TypeText("7*6");
                    Keys::Press(Qt::Key_Return);
                  },
                  [] () -> MediaPlayer& { return Form4->MediaPlayer1; },
                  "Calculadora. Campo Expressão. Expressão: 7*6. Resultado: 42."},
        PlaceCase{"About", [] { Keys::Type('s'); }, nullptr, [] () -> MediaPlayer& { return Form5->MediaPlayer1; },
                  "Sobre este software."},
        PlaceCase{"Help", [] { Keys::Type('a'); }, nullptr, [] () -> MediaPlayer& { return Form6->MediaPlayer1; },
                  "Ajuda."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
