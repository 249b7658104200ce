// The speech keys on every screen: F5 slower, F6 faster, F7 softer, F8 louder,
// each confirmed with the new value by the speech engine at the new setting (by
// a recording of the speech folder without one), never ending what is said;
// and chains timed by the stretched lengths.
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
  const char* said;                      // the last confirmation, by the speech engine
  const char* recording;                 // the same without an engine: a recording of the speech folder
  double rate;
  int volume;
  int amplitude;                         // the device's volume for it, in percent
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class SpeechKeysTest : public ScreenTest, public ::testing::WithParamInterface<std::tuple<KeyCase, bool>> {};

TEST_P(SpeechKeysTest, EachChangeIsConfirmedWithTheNewValueOnTheScreensPlayerAtTheNewSetting) {
  const auto& [c, withEngine] = GetParam();
  engine.missing = !withEngine;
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
  std::vector<FakeMediaDevice::Play> confirmations;
  for (const auto& play : media.plays())
    if (play.start == 28000) confirmations.push_back(play);
  ASSERT_EQ(confirmations.size(), c.keys.size());
  for (const auto& play : confirmations) EXPECT_EQ(play.channel, c.player().Channel()) << play.file;
  const FakeMediaDevice::Play& last = confirmations.back();
  if (withEngine) {
    EXPECT_EQ(last.file, c.said);
    EXPECT_EQ(engine.rates.back(), c.rate);
  } else {
    EXPECT_EQ(last.path, std::string(".\\Audio\\Comandos\\Voz\\") + c.recording);
    EXPECT_EQ(last.rate, c.rate);
  }
  EXPECT_EQ(last.volume, c.amplitude);
  EXPECT_EQ(speech.Rate(), c.rate);
  EXPECT_EQ(speech.VolumePercent(), c.volume);
  EXPECT_EQ(failureBoxes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SpeechKeysTest,
    ::testing::Combine(
        ::testing::Values(
            KeyCase{"MainFaster", nullptr, nullptr, []() -> MediaPlayer& { return Main->MediaPlayer1; }, {Qt::Key_F6},
                    "Velocidade 1,25", "Mais rapido.mp3", 1.25, 100, 100},
            KeyCase{"EditorSlowerTwice", [] { Keys::Type('t'); }, nullptr,
                    []() -> MediaPlayer& { return Texto->MediaPlayer1; }, {Qt::Key_F5, Qt::Key_F5}, "Velocidade 0,65",
                    "Mais devagar.mp3", 0.65, 100, 100},
            KeyCase{"CalculatorSofter", [] { Keys::Type('c'); }, nullptr,
                    []() -> MediaPlayer& { return Form4->MediaPlayer1; }, {Qt::Key_F7}, "Volume 90 por cento",
                    "Volume menor.mp3", 1.0, 90, 71},
            KeyCase{"AboutLouderAtTheTop", [] { Form5->ShowModal(); }, nullptr,
                    []() -> MediaPlayer& { return Form5->MediaPlayer1; }, {Qt::Key_F8}, "Limite. Volume 100 por cento",
                    "Limite.mp3", 1.0, 100, 100},
            KeyCase{"HelpSofterThenLouder", [] { Form6->ShowModal(); }, nullptr,
                    []() -> MediaPlayer& { return Form6->MediaPlayer1; }, {Qt::Key_F7, Qt::Key_F7, Qt::Key_F8},
                    "Volume 90 por cento", "Volume maior.mp3", 1.0, 90, 71},
            KeyCase{"MainSlowestThenLimit", nullptr, nullptr, []() -> MediaPlayer& { return Main->MediaPlayer1; },
                    {Qt::Key_F5, Qt::Key_F5, Qt::Key_F5, Qt::Key_F5}, "Limite. Velocidade 0,5", "Limite.mp3", 0.5, 100,
                    100},
            KeyCase{"MainFastest", nullptr, nullptr, []() -> MediaPlayer& { return Main->MediaPlayer1; },
                    {Qt::Key_F6, Qt::Key_F6, Qt::Key_F6, Qt::Key_F6, Qt::Key_F6, Qt::Key_F6}, "Velocidade 3",
                    "Mais rapido.mp3", 3.0, 100, 100},
            KeyCase{"MainSoftest", nullptr, nullptr, []() -> MediaPlayer& { return Main->MediaPlayer1; },
                    std::vector<Qt::Key>(9, Qt::Key_F7), "Volume 10 por cento", "Volume menor.mp3", 1.0, 10, 4},
            // The silent e-mail screen confirms on the editor's player under it.
            KeyCase{"EmailFasterOnTheEditorsPlayer", [] { Keys::Type('t'); },
                    [] { Keys::Press(Qt::Key_V, Qt::AltModifier); }, []() -> MediaPlayer& { return Texto->MediaPlayer1; },
                    {Qt::Key_F6}, "Velocidade 1,25", "Mais rapido.mp3", 1.25, 100, 100}),
        ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "ByTheEngine" : "ByRecordings");
    });

// A change of speed or volume never ends what is being said: it goes on, from
// where it was, at the new setting, and the confirmation is said over it.
class SpeechKeysOverSpeechTest : public ScreenTest {
 protected:
  std::vector<FakeMediaDevice::Play> From(std::uint32_t time) const {
    std::vector<FakeMediaDevice::Play> plays;
    for (const auto& play : media.plays())
      if (play.start >= time) plays.push_back(play);
    return plays;
  }
};

TEST_F(SpeechKeysOverSpeechTest, TheHelpRecordingGoesOnUnderTheConfirmations) {
  media.SetLength("help_file.mp3", 120000);
  clock.At(5000, [] { Press(Qt::Key_F6); });
  clock.At(6000, [] { Press(Qt::Key_F7); });
  clock.At(9000, [] { Form6->Close(); });
  Form6->ShowModal();
  const auto plays = From(0);
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].file, "help_file.mp3");
  EXPECT_EQ(plays[0].channel, Form6->MediaPlayer1.Channel());
  EXPECT_FALSE(plays[0].cutAt) << "cut off at " << *plays[0].cutAt;
  EXPECT_EQ(plays[1].file, "Velocidade 1,25");
  EXPECT_EQ(plays[2].file, "Volume 90 por cento");
  EXPECT_EQ(plays[1].channel, plays[2].channel);
  EXPECT_NE(plays[1].channel, Form6->MediaPlayer1.Channel());
  EXPECT_EQ(plays[1].cutAt, std::optional<std::uint32_t>(6000)) << "one confirmation replaces the other";
  EXPECT_EQ(media.volume(), 71) << "the recording sounds softer at once";
}

TEST_F(SpeechKeysOverSpeechTest, TheHelpRecordingGoesOnAtEachNewSpeedFromWhereItWas) {
  media.SetLength("help_file.mp3", 120000);
  // It starts at 1000 ms.
  clock.At(6000, [] { Press(Qt::Key_F6); });  // 115 s left: 92 s at 1.25
  clock.At(7000, [] { Press(Qt::Key_F5); });  // 91 s left at 1.25: 113.75 s at 1.0
  clock.At(8000, [] { Press(Qt::Key_F8); });  // at the top: no new speed
  clock.At(8750, [] { Press(Qt::Key_F5); });  // 112 s left at 1.0: 140 s at 0.8
  std::uint32_t length = 0;
  bool sounding = false;
  clock.At(10000, [&] {
    length = Form6->MediaPlayer1.Length();
    sounding = Form6->MediaPlayer1.GetMode() == MediaPlayer::Mode::Playing;
    Form6->Close();
  });
  Form6->ShowModal();
  const auto plays = From(0);
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(plays[0].file, "help_file.mp3");
  using Changes = std::vector<std::pair<std::uint32_t, double>>;
  EXPECT_EQ(plays[0].start, 1000u);
  EXPECT_EQ(plays[0].rateChanges, (Changes{{6000, 1.25}, {7000, 1.0}, {8750, 0.8}}));
  EXPECT_FALSE(plays[0].cutAt) << "cut off at " << *plays[0].cutAt;
  EXPECT_TRUE(sounding);
  EXPECT_EQ(length, 7750u + 140000u) << "heard 7.75 s, then 140 s at 0.8";
}

// A chain of prompts waits for the prompt sounding at its new length: the next
// one starts when the rest at the new speed has ended, not before, not after.
struct ChainCase {
  const char* name;
  std::vector<std::pair<std::uint32_t, Qt::Key>> keys;  // when, and which
  std::vector<std::uint32_t> starts;                    // the calculator's first four prompts
  std::vector<double> rates;                            // the rates they started at
};

void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }

class SpeechKeysInAChainTest : public SpeechKeysOverSpeechTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(SpeechKeysInAChainTest, TheNextPromptStartsWhenTheRestAtTheNewSpeedHasEnded) {
  const ChainCase& c = GetParam();
  for (const auto& [at, key] : c.keys) clock.At(at, [key = key] { Press(key); });
  clock.At(6000, [] { Form4->Close(); });
  Form4->ShowModal();
  std::vector<std::uint32_t> starts;
  std::vector<double> rates;
  for (const auto& play : From(0)) {
    if (play.channel != Form4->MediaPlayer1.Channel() || starts.size() == 4) continue;
    starts.push_back(play.start);
    rates.push_back(play.rate);
    EXPECT_FALSE(play.cutAt && *play.cutAt < 6000) << play.file << " cut off at " << *play.cutAt;
  }
  EXPECT_EQ(starts, c.starts);
  EXPECT_EQ(rates, c.rates);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SpeechKeysInAChainTest,
    ::testing::Values(
        // The first starts at 1000 ms. Half of it heard: its other half lasts 400 ms at 1.25, 625 ms at 0.8.
        ChainCase{"FasterMidway", {{1500, Qt::Key_F6}}, {1000, 1900, 2700, 3500}, {1.0, 1.25, 1.25, 1.25}},
        ChainCase{"SlowerMidway", {{1500, Qt::Key_F5}}, {1000, 2125, 3375, 4625}, {1.0, 0.8, 0.8, 0.8}},
        // 800 ms left at 1.25: 640; at 600 ms, 240 ms left at 1.25: 200 at 1.5.
        ChainCase{"FasterTwice",
                  {{1200, Qt::Key_F6}, {1600, Qt::Key_F6}},
                  {1000, 1800, 2467, 3134},
                  {1.0, 1.5, 1.5, 1.5}},
        // Volume changes leave the lengths alone.
        ChainCase{"VolumeOnly",
                  {{1300, Qt::Key_F7}, {1500, Qt::Key_F8}, {1700, Qt::Key_F7}},
                  {1000, 2000, 3000, 4000},
                  {1.0, 1.0, 1.0, 1.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpeechKeysOverSpeechTest, AnAnnouncementSaidAgainWaitsForTheRestAtTheNewSpeed) {
  clock.At(8000, [] { Press(Qt::Key_F9); });  // the calculator's announcement, said from 1000 to 7000
  clock.At(8500, [] { Press(Qt::Key_F6); });  // half of "Calculadora" left: 400 ms at 1.25
  clock.At(12000, [] { Form4->Close(); });
  Form4->ShowModal();
  std::vector<std::pair<std::string, std::uint32_t>> again;
  for (const auto& play : From(8000))
    if (play.channel == Form4->MediaPlayer1.Channel() && again.size() < 3) again.push_back({play.file, play.start});
  using Heard = decltype(again);
  EXPECT_EQ(again, (Heard{{"Calculadora.mp3", 8000}, {"Limpar.mp3", 8900}, {"Copiar.mp3", 9700}}));
}

TEST_F(SpeechKeysOverSpeechTest, AReadingGoesOnFromWhereItWasAtTheNewSpeed) {
  engine.lengths = {{"Um.", 2000}, {"Dois.", 2000}, {"Tres.", 2000}};
  clock.At(10000, [] {
    Texto->Memo1->SetText("Um. Dois. Tres.");
    Texto->SetSelection(0, 0);
    Press(Qt::Key_F2);
  });
  clock.At(11000, [] { Press(Qt::Key_F6); });   // half of "Um." heard: its other half at 1.25 lasts 800 ms
  clock.At(20000, [] { Texto->Close(); });
  Texto->ShowModal();
  std::vector<std::tuple<std::string, std::uint32_t, std::optional<std::uint32_t>>> reading, confirmation;
  for (const auto& play : From(10000))
    (play.channel == Texto->MediaPlayer1.Channel() ? reading : confirmation).push_back({play.file, play.start, play.cutAt});
  using Heard = decltype(reading);
  EXPECT_EQ(reading, (Heard{{"Um.", 10000, 11000}, {"Um.", 11000, {}}, {"Dois.", 11800, {}}, {"Tres.", 13400, {}}}));
  EXPECT_EQ(confirmation, (Heard{{"Velocidade 1,25", 11000, {}}}));
  EXPECT_EQ(engine.rates.back(), 1.25);
}

TEST_F(SpeechKeysOverSpeechTest, AReadingGoesOnUncutAtTheNewVolume) {
  engine.lengths = {{"Um.", 2000}, {"Dois.", 2000}};
  clock.At(10000, [] {
    Texto->Memo1->SetText("Um. Dois.");
    Texto->SetSelection(0, 0);
    Press(Qt::Key_F7);  // said on the silent editor's player
  });
  clock.At(13000, [] { Press(Qt::Key_F2); });
  clock.At(14000, [] { Press(Qt::Key_F8); });
  clock.At(20000, [] { Texto->Close(); });
  Texto->ShowModal();
  std::vector<std::tuple<std::string, int, std::uint32_t, std::optional<std::uint32_t>>> heard;
  for (const auto& play : From(10000))
    heard.push_back({play.file, play.channel == Texto->MediaPlayer1.Channel() ? 0 : 1, play.start, play.cutAt});
  using Heard = decltype(heard);
  EXPECT_EQ(heard, (Heard{{"Volume 90 por cento", 0, 10000, {}},
                          {"Um.", 0, 13000, {}},
                          {"Volume 100 por cento", 1, 14000, {}},
                          {"Dois.", 0, 15000, {}}}));
}

}  // namespace

// Confirmed by the recordings, so the times follow the stretched recordings alone.
class SpeechRateTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    engine.missing = true;
  }
};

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
