// The speech rate and volume: their steps and ends, what the device is told,
// the values read back from the settings file, and the settings file itself.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "FakeClock.h"
#include "FakeMediaDevice.h"
#include "SpeechControl.h"
#include "SpeechSettings.h"
#include "UserSettings.h"

namespace {

class SpeechControlTest : public ::testing::Test {
 protected:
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
  EXPECT_EQ(changes, 15) << "a change at an end is no change";
}

TEST_F(SpeechControlTest, VolumeStepsByTenBetweenTenAndAHundred) {
  EXPECT_FALSE(speech.Louder()) << "starts at 100 %";
  std::vector<int> down;
  while (speech.Softer()) down.push_back(media.volume());
  EXPECT_EQ(down, (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 20, 10}));
  EXPECT_TRUE(speech.Louder());
  EXPECT_EQ(speech.VolumePercent(), 20);
}

struct StoredCase {
  const char* name;
  double rate;
  int volume;
  double rateUsed;
  int volumeUsed;
};

void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

class StoredSettingsTest : public SpeechControlTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettingsTest, OffTheScaleGivesTheDefaultBetweenStepsTheNearest) {
  speech.SetRate(GetParam().rate);
  speech.SetVolume(GetParam().volume);
  EXPECT_EQ(speech.Rate(), GetParam().rateUsed);
  EXPECT_EQ(speech.VolumePercent(), GetParam().volumeUsed);
  EXPECT_EQ(media.rate(), GetParam().rateUsed);
  EXPECT_EQ(media.volume(), GetParam().volumeUsed);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredSettingsTest,
    ::testing::Values(StoredCase{"Steps", 2.0, 50, 2.0, 50}, StoredCase{"Ends", 0.5, 10, 0.5, 10},
                      StoredCase{"Ends2", 3.0, 100, 3.0, 100}, StoredCase{"BetweenSteps", 2.2, 55, 2.0, 60},
                      StoredCase{"TooSlowAndSilent", 0.4, 0, 1.0, 100}, StoredCase{"TooFastAndLoud", 3.5, 110, 1.0, 100},
                      StoredCase{"Negative", -1.0, -50, 1.0, 100},
                      StoredCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 100, 1.0, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings file in a configuration folder of the test's own.
class SpeechSettingsFileTest : public SpeechControlTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config.isValid());
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
  }
  void Write(const QString& text) {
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
  usersettings::Flush();
  QFile file(config.path() + "/vozinda/vozinda.ini");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.contains("[speech]")) << text.toStdString();
  EXPECT_TRUE(text.contains("rate=2.5")) << text.toStdString();
  EXPECT_TRUE(text.contains("volume=30")) << text.toStdString();

  SpeechControl next(media);
  LoadSpeechSettings(next);
  EXPECT_EQ(next.Rate(), 2.5);
  EXPECT_EQ(next.VolumePercent(), 30);
}

TEST_F(SpeechSettingsFileTest, UnreadableValuesFallBackWithoutAWord) {
  for (const char* text : {"[speech]\nrate=depressa\nvolume=alto\n", "[speech]\nrate=9\nvolume=1000\n", "",
                           "\x01\x02 not an ini [[[\n"}) {
    Write(text);
    speech.SetRate(2.0);
    speech.SetVolume(40);
    LoadSpeechSettings(speech);
    EXPECT_EQ(speech.Rate(), 1.0) << text;
    EXPECT_EQ(speech.VolumePercent(), 100) << text;
  }
}

}  // namespace
