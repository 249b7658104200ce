// The speech rate and volume: their steps and ends, what the device is told,
// the values read back from the settings file, and the settings file itself.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <optional>

#include "FakeClock.h"
#include "FakeMediaDevice.h"
#include "SpeechControl.h"
#include "SpeechSettings.h"
#include "UserSettings.h"

namespace {

// Drives a SpeechControl over a fake device and checks both the values it reports and what the
// device was told. The fixture is built anew for each test, so each one starts at rate 1.0 and 100
// percent. The table-driven suites share this fixture and run one body over rows of input and
// expected result. In the stop tests the braces matter: where a Chain begins and ends around
// Stop() decides what Dropped() answers. The settings suite first redirects the configuration to a
// temporary folder, then writes or reads the file there.
class SpeechControlTest : public ::testing::Test {
 protected:
  // Members are built in the order declared, and media needs clock as speech needs media, so this
  // order must stay.
  FakeClock clock;
  FakeMediaDevice media{clock};
  SpeechControl speech{media};
};

TEST_F(SpeechControlTest, RateStepsUpAndDownToItsEndsAndTellsTheDevice) {
  int changes = 0;
  speech.onChanged = [&] { ++changes; };
  std::vector<double> up;
  while (speech.Faster()) up.push_back(media.rate());
  EXPECT_EQ(up, (std::vector<double>{1.25, 1.5, 1.75, 2.0, 2.5, 3.0}));
  EXPECT_FALSE(speech.Faster()) << "past 3.0";
  std::vector<double> down;
  while (speech.Slower()) down.push_back(speech.Rate());
  EXPECT_EQ(down, (std::vector<double>{2.5, 2.0, 1.75, 1.5, 1.25, 1.0, 0.8, 0.65, 0.5}));
  EXPECT_EQ(media.rate(), 0.5);
  // Six steps up and nine down make 15. The three refused calls, two at 3.0 and one at 0.5, must
  // not reach onChanged.
  EXPECT_EQ(changes, 15) << "a change at an end is no change";
}

TEST_F(SpeechControlTest, VolumeStepsByTenOnAScaleOfEqualLoudnessSteps) {
  EXPECT_FALSE(speech.Louder()) << "starts at 100 %";
  EXPECT_EQ(media.volume(), 100);
  std::vector<int> scale;
  // Seeded with the full volume, so that entry i is the amplitude i steps down.
  std::vector<int> amplitudes{100};
  while (speech.Softer()) {
    scale.push_back(speech.VolumePercent());
    amplitudes.push_back(media.volume());
  }
  EXPECT_EQ(scale, (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 20, 10}));
  // Each step is the same loudness change, 3 dB (within the device's whole percents),
  // and the softest is about 27 dB below the loudest.
  for (std::size_t i = 1; i < amplitudes.size(); ++i)
    EXPECT_NEAR(20 * std::log10(amplitudes[i] / static_cast<double>(amplitudes[i - 1])), -3.0, 0.6)
        << amplitudes[i - 1] << " to " << amplitudes[i];
  // With the softest amplitude at 4, this is 20 * log10(0.04), about -27.96, just inside the
  // tolerance.
  EXPECT_NEAR(20 * std::log10(amplitudes.back() / 100.0), -27.0, 1.0);
  EXPECT_TRUE(speech.Louder());
  EXPECT_EQ(speech.VolumePercent(), 20);
  // Entry 8 was recorded at 20 percent on the way down; a step back up must give the same
  // amplitude.
  EXPECT_EQ(media.volume(), amplitudes[8]);
}

// Input pressed before a stop but handled after it is dropped, however long it
// was held back; input timestamps are 32-bit milliseconds that wrap.
struct HeldCase {
  const char* name;
  std::uint32_t stopAt;
  std::uint32_t pressedAt;
  bool dropped;
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class HeldInputStopTest : public SpeechControlTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldInputStopTest, InputPressedBeforeTheStopIsDropped) {
  {
    // The inner scope ends this chain before the key's begins, so the key is not nested in the
    // stop's chain.
    SpeechControl::Chain ctrl(speech, GetParam().stopAt);
    speech.Stop();
  }
  SpeechControl::Chain key(speech, GetParam().pressedAt);
  EXPECT_EQ(speech.Dropped(), GetParam().dropped);
}

// Across the wrap, 0xFFFFFFF0 is 32 ms before 0x10 although it is the larger number, so a plain
// comparison would get both wrap cases wrong.
INSTANTIATE_TEST_SUITE_P(
    Gaps, HeldInputStopTest,
    ::testing::Values(HeldCase{"JustBefore", 5000, 4990, true}, HeldCase{"SixtySevenSecondsBefore", 71700, 5000, true},
                      HeldCase{"AnHourBefore", 3'605'000, 5000, true}, HeldCase{"After", 5000, 5010, false},
                      HeldCase{"AcrossTheWrap", 0x10, 0xFFFFFFF0u, true},
                      HeldCase{"AfterTheWrap", 0xFFFFFFF0u, 0x10, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A stop handled inside another handler's wait (a nested chain) is timed by the
// stop key's own event, not by the outer handler's.
TEST_F(SpeechControlTest, TheStopIsTimedByTheStopKeyNotByTheHandlerItInterrupts) {
  {
    SpeechControl::Chain outer(speech, 1000);
    SpeechControl::Chain ctrl(speech, 5000);
    speech.Stop();
  }
  // 3000 lies between the two chains' times: a stop timed by the outer 1000 would let this press
  // through.
  SpeechControl::Chain pressedBetween(speech, 3000);
  EXPECT_TRUE(speech.Dropped());
}

TEST_F(SpeechControlTest, AResumedChainIsDroppedAsTheChainItGoesOnWith) {
  std::optional<SpeechControl::Chain::Resumed> beforeStop, afterStop;
  {
    SpeechControl::Chain key(speech, 100);
    beforeStop = speech.Current();
  }
  {
    SpeechControl::Chain ctrl(speech, 200);
    speech.Stop();
  }
  {
    SpeechControl::Chain key(speech, 300);
    afterStop = speech.Current();
  }
  SpeechControl::Chain queued(speech);  // the queued call's own chain begins after the stop
  {
    // Nested in a chain begun after the stop, yet judged by the saved one, which began before it.
    SpeechControl::Chain resumed(speech, *beforeStop);
    EXPECT_TRUE(speech.Dropped());
  }
  SpeechControl::Chain resumed(speech, *afterStop);
  EXPECT_FALSE(speech.Dropped());
}

struct StoredCase {
  const char* name;
  double rate;
  int volume;
  double rateUsed;
  int volumeUsed;
  int amplitude;  // what the device plays it at, in percent: 3 dB less each step down
};

void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

class StoredSettingsTest : public SpeechControlTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettingsTest, OffTheScaleGivesTheDefaultBetweenStepsTheNearest) {
  speech.SetRate(GetParam().rate);
  speech.SetVolume(GetParam().volume);
  EXPECT_EQ(speech.Rate(), GetParam().rateUsed);
  EXPECT_EQ(speech.VolumePercent(), GetParam().volumeUsed);
  EXPECT_EQ(media.rate(), GetParam().rateUsed);
  EXPECT_EQ(media.volume(), GetParam().amplitude);
}

// 2.2 is nearer to 2.0 than to 2.5, and 55, halfway, goes up to 60. That is four steps down, 12
// dB, so the amplitude is 25. NaN is false in every ordered comparison, so a test for too low or
// too high alone would miss it.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredSettingsTest,
    ::testing::Values(StoredCase{"Steps", 2.0, 50, 2.0, 50, 18}, StoredCase{"Ends", 0.5, 10, 0.5, 10, 4},
                      StoredCase{"Ends2", 3.0, 100, 3.0, 100, 100}, StoredCase{"BetweenSteps", 2.2, 55, 2.0, 60, 25},
                      StoredCase{"TooSlowAndSilent", 0.4, 0, 1.0, 100, 100},
                      StoredCase{"TooFastAndLoud", 3.5, 110, 1.0, 100, 100},
                      StoredCase{"Negative", -1.0, -50, 1.0, 100, 100},
                      StoredCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 100, 1.0, 100, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings file in a configuration folder of the test's own.
class SpeechSettingsFileTest : public SpeechControlTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config.isValid());
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    // Affects only QSettings objects created later, so it has to precede the first settings
    // access.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
  }
  void Write(const QString& text) {
    // Opening a file for writing does not create its folder.
    QDir(config.path()).mkpath("vozinda");
    QFile file(config.path() + "/vozinda/vozinda.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
  }
  QTemporaryDir config;
};

TEST_F(SpeechSettingsFileTest, KeepsRateAndVolumeBetweenRuns) {
  speech.SetRate(2.5);
  speech.SetVolume(30);
  SaveSpeechSettings(speech);
  // The test reads the file directly, so the values must be on disk by now.
  usersettings::Flush();
  QFile file(config.path() + "/vozinda/vozinda.ini");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.contains("[speech]")) << text.toStdString();
  EXPECT_TRUE(text.contains("rate=2.5")) << text.toStdString();
  EXPECT_TRUE(text.contains("volume=30")) << text.toStdString();

  // A fresh control starts at the defaults, so 2.5 and 30 can only come from the file.
  SpeechControl next(media);
  LoadSpeechSettings(next);
  EXPECT_EQ(next.Rate(), 2.5);
  EXPECT_EQ(next.VolumePercent(), 30);
}

TEST_F(SpeechSettingsFileTest, UnreadableValuesFallBackWithoutAWord) {
  for (const char* text : {"[speech]\nrate=depressa\nvolume=alto\n", "[speech]\nrate=9\nvolume=1000\n", "",
                           "\x01\x02 not an ini [[[\n"}) {
    Write(text);
    // Moved off the defaults first, so that 1.0 and 100 afterwards show that loading set them, not
    // that it left them alone.
    speech.SetRate(2.0);
    speech.SetVolume(40);
    LoadSpeechSettings(speech);
    EXPECT_EQ(speech.Rate(), 1.0) << text;
    EXPECT_EQ(speech.VolumePercent(), 100) << text;
  }
}

}  // namespace
