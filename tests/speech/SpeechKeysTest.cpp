// The speech keys on every screen: F5 slower, F6 faster, F7 softer, F8 louder,
// each confirmed by a prompt of the speech folder played at the new setting on
// the screen's own player; and chains timed by the stretched lengths.
#include <QTest>

#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

namespace {

// The fixture's key helpers, for the table below.
class Keys : public ScreenTest {
 public:
  using ScreenTest::Press;
  using ScreenTest::Type;
};

struct KeyCase {
  const char* name;
  std::function<void()> open;           // opens the screen in front, or nothing for the main menu
  std::function<void()> thenOpen;       // opens a screen from that one
  std::function<MediaPlayer&()> player;  // the player that confirms
  std::vector<Qt::Key> keys;
  const char* confirmation;              // the last prompt heard
  double rate;
  int volume;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class SpeechKeysTest : public ScreenTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SpeechKeysTest, EachChangeIsConfirmedOnTheScreensPlayerAtTheNewSetting) {
  const KeyCase& c = GetParam();
  main().HourNow = [] { return 9; };
  if (c.open) clock.At(20000, c.open);
  if (c.thenOpen) clock.At(27000, c.thenOpen);
  clock.At(28000, [&] {
    for (Qt::Key key : c.keys) Press(key);
  });
  clock.At(29000, [] {
    for (int i = 0; i < 2; ++i)
      if (auto* screen = qobject_cast<Screen*>(QApplication::activeModalWidget())) screen->Close();
  });
  StartProgram();
  const auto& plays = media.plays();
  ASSERT_FALSE(plays.empty());
  const FakeMediaDevice::Play& last = [&]() -> const FakeMediaDevice::Play& {
    for (auto it = plays.rbegin(); it != plays.rend(); ++it)
      if (it->start == 28000) return *it;
    return plays.back();
  }();
  EXPECT_EQ(last.path, std::string(".\\Audio\\Comandos\\Voz\\") + c.confirmation);
  EXPECT_EQ(last.channel, c.player().Channel());
  EXPECT_EQ(last.rate, c.rate);
  EXPECT_EQ(last.volume, c.volume);
  EXPECT_EQ(speech.Rate(), c.rate);
  EXPECT_EQ(speech.VolumePercent(), c.volume);
  EXPECT_EQ(failureBoxes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SpeechKeysTest,
    ::testing::Values(
        KeyCase{"MainFaster", nullptr, nullptr, []() -> MediaPlayer& { return Main->MediaPlayer1; }, {Qt::Key_F6},
                "Mais rapido.mp3", 1.25, 100},
        KeyCase{"EditorSlowerTwice", [] { Keys::Type('t'); }, nullptr, []() -> MediaPlayer& { return Texto->MediaPlayer1; },
                {Qt::Key_F5, Qt::Key_F5}, "Mais devagar.mp3", 0.65, 100},
        KeyCase{"CalculatorSofter", [] { Keys::Type('c'); }, nullptr, []() -> MediaPlayer& { return Form4->MediaPlayer1; },
                {Qt::Key_F7}, "Volume menor.mp3", 1.0, 90},
        KeyCase{"AboutLouderAtTheTop", [] { Form5->ShowModal(); }, nullptr, []() -> MediaPlayer& { return Form5->MediaPlayer1; },
                {Qt::Key_F8}, "Limite.mp3", 1.0, 100},
        KeyCase{"HelpSofterThenLouder", [] { Form6->ShowModal(); }, nullptr, []() -> MediaPlayer& { return Form6->MediaPlayer1; },
                {Qt::Key_F7, Qt::Key_F7, Qt::Key_F8}, "Volume maior.mp3", 1.0, 90},
        KeyCase{"MainSlowestThenLimit", nullptr, nullptr, []() -> MediaPlayer& { return Main->MediaPlayer1; },
                {Qt::Key_F5, Qt::Key_F5, Qt::Key_F5, Qt::Key_F5}, "Limite.mp3", 0.5, 100},
        // The silent e-mail screen confirms on the editor's player under it.
        KeyCase{"EmailFasterOnTheEditorsPlayer",
                [] { Keys::Type('t'); }, [] { Keys::Press(Qt::Key_V, Qt::AltModifier); },
                []() -> MediaPlayer& { return Texto->MediaPlayer1; }, {Qt::Key_F6}, "Mais rapido.mp3", 1.25, 100}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

class SpeechRateTest : public ScreenTest {};

TEST_F(SpeechRateTest, AtTwiceTheRateChainsFollowTheStretchedLengthsWithoutGaps) {
  main().HourNow = [] { return 9; };
  clock.At(20000, [] {
    for (int i = 0; i < 4; ++i) Press(Qt::Key_F6);  // 1.25, 1.5, 1.75, 2.0
  });
  clock.At(21000, [] { Type('r'); });
  StartProgram();
  std::vector<FakeMediaDevice::Play> again;
  for (const auto& play : media.plays())
    if (play.start >= 21000) again.push_back(play);
  ASSERT_EQ(again.size(), 8u);
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].start, 21000 + 500 * i) << again[i].file;
    EXPECT_EQ(again[i].rate, 2.0) << again[i].file;
    EXPECT_FALSE(again[i].cutAt) << again[i].file;
  }
}

TEST_F(SpeechRateTest, ASlowerRateStretchesTheEditorsSpelling) {
  main().HourNow = [] { return 9; };
  clock.At(20000, [] { Type('t'); });
  clock.At(27000, [] { Press(Qt::Key_F5); });          // 0.8: "Mais devagar" lasts 1250 ms
  clock.At(29000, [] { Press(Qt::Key_S, Qt::ControlModifier); });
  clock.At(60000, [] { Press(Qt::Key_F, Qt::ControlModifier); });
  StartProgram();
  std::vector<std::uint32_t> starts;
  for (const auto& play : media.plays())
    if (play.start >= 29000) starts.push_back(play.start);
  // "Aqui..." at 1250 ms a letter.
  EXPECT_EQ(starts, (std::vector<std::uint32_t>{29000, 30250, 31500, 32750, 34000, 35250, 36500}));
}
