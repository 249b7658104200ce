// The real speech engine and the real sound device: the Brazilian Portuguese
// voice says a number as speech, a missing voice is an error, and synthesised
// samples play on a mixer channel at their own length with the channel's volume.
// The device runs on SDL's dummy output and is polled on the real clock for at
// most a second.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

#include "MixProbe.h"
#include "SdlMediaDevice.h"
#include "SpeechEngine.h"
#ifdef VOZINDA_HAS_SPEECH
#include "EspeakSpeechEngine.h"
#endif

namespace {

using namespace std::chrono_literals;

bool WaitUntil(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + 1000ms;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

double Seconds(const SpeechSound& sound) { return static_cast<double>(sound.samples.size()) / sound.sampleRate; }

// The share of the sound's energy between low and high Hz, from its spectrum in 25 Hz steps.
double EnergyShare(const SpeechSound& sound, double low, double high) {
  double inBand = 0, total = 0;
  const double n = static_cast<double>(sound.samples.size());
  for (double f = 25; f < sound.sampleRate / 2.0; f += 25) {
    // Goertzel's recurrence gives the power at one frequency.
    const double coefficient = 2 * std::cos(2 * M_PI * f / sound.sampleRate);
    double s1 = 0, s2 = 0;
    for (std::int16_t sample : sound.samples) {
      const double s0 = sample + coefficient * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    const double power = (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / n;
    total += power;
    if (f >= low && f <= high) inBand += power;
  }
  return total > 0 ? inBand / total : 0;
}

#ifdef VOZINDA_HAS_SPEECH
TEST(EspeakSpeechEngineTest, ThePortugueseVoiceSaysANumberAsSpeechAndFasterAtAHigherRate) {
  EspeakSpeechEngine engine;
  const SpeechSound sound = engine.Synthesize("quarenta e dois", 1.0);
  ASSERT_GT(sound.sampleRate, 0);
  EXPECT_GE(Seconds(sound), 0.5);
  EXPECT_LE(Seconds(sound), 3.0);
  // Speech: loud enough, and nearly all its energy where voices are (100 Hz to 4 kHz).
  double squares = 0;
  for (std::int16_t sample : sound.samples) squares += static_cast<double>(sample) * sample;
  EXPECT_GT(std::sqrt(squares / static_cast<double>(sound.samples.size())), 500.0);
  EXPECT_GT(EnergyShare(sound, 100, 4000), 0.8);

  const double twice = Seconds(engine.Synthesize("quarenta e dois", 2.0));
  EXPECT_GT(twice, Seconds(sound) * 0.35);
  EXPECT_LT(twice, Seconds(sound) * 0.7);
}

TEST(EspeakSpeechEngineTest, ANulByteIsReadPastLikeAnyOtherCharacter) {
  EspeakSpeechEngine engine;
  const double first = Seconds(engine.Synthesize("quarenta", 1.0));
  const double both = Seconds(engine.Synthesize(std::string("quarenta\0e dois", 15), 1.0));
  EXPECT_GT(both, first * 1.4);  // "e dois" is said too
}

TEST(EspeakSpeechEngineTest, SpeechStartsWithoutSilenceAndPunctuationAloneKeepsItsPause) {
  EspeakSpeechEngine engine;
  const SpeechSound word = engine.Synthesize("casa", 1.0);
  ASSERT_FALSE(word.samples.empty());
  EXPECT_NE(word.samples.front(), 0);  // the voice's lead-in silence is dropped: heard at once
  const SpeechSound marks = engine.Synthesize("...", 1.0);
  EXPECT_FALSE(marks.samples.empty());
}

// The text goes to the engine as UTF-8: read as 8-bit, each accented letter would be
// two characters said by name, and a lower-case word would last far longer than
// the same word in capitals (whose second bytes are no characters to say).
TEST(EspeakSpeechEngineTest, AccentedWordsAreReadAsLettersNotAsTheirBytes) {
  EspeakSpeechEngine engine;
  const std::pair<const char*, const char*> words[] = {
      {"ação", "AÇÃO"}, {"você", "VOCÊ"}, {"coração", "CORAÇÃO"}, {"é", "É"}, {"avó", "AVÓ"}};
  for (const auto& [lower, upper] : words) {
    const double a = Seconds(engine.Synthesize(lower, 1.0)), b = Seconds(engine.Synthesize(upper, 1.0));
    EXPECT_NEAR(a / b, 1.0, 0.15) << lower << " " << a << " s, " << upper << " " << b << " s";
  }
}

TEST(EspeakSpeechEngineTest, AMissingVoiceIsASpeechError) {
  EspeakSpeechEngine engine("voz-que-nao-existe");
  EXPECT_THROW(engine.Synthesize("quarenta e dois", 1.0), SpeechError);
}
#endif

class SpeechSamplesDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy") << "run through ctest"; }

  // A tone of 1 s at 22,050 Hz, mono, as the engine hands it over.
  static std::vector<std::int16_t> Tone(std::int16_t peak) {
    std::vector<std::int16_t> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<std::int16_t>(peak * std::sin(2 * M_PI * 441 * static_cast<double>(i) / 22050));
    return samples;
  }

  SdlMediaDevice media;
};

TEST_F(SpeechSamplesDeviceTest, SamplesPlayAtTheirOwnLengthUnstretchedWithTheChannelsVolume) {
  MixProbe probe;
  const int channel = media.createChannel();
  media.setRate(2.0);  // the engine speaks at the rate itself: its sound is never stretched
  media.openSamples(channel, "tom", Tone(8000), 22050);
  EXPECT_EQ(media.lengthMs(channel), 1000u);
  EXPECT_FALSE(media.isPlaying(channel));
  int before = probe.buffers();
  media.play(channel);
  EXPECT_TRUE(media.isPlaying(channel));
  ASSERT_TRUE(WaitUntil([&] { return probe.peakAfter(before) > 0; }));
  ASSERT_TRUE(probe.waitBuffers(4));
  EXPECT_NEAR(probe.peakAfter(before), 8000, 80);  // converted to the mixer's format, same loudness

  media.setVolume(50);
  media.openSamples(channel, "tom", Tone(8000), 22050);  // the new open silences the old sound
  before = probe.buffers();
  media.play(channel);
  ASSERT_TRUE(WaitUntil([&] { return probe.peakAfter(before) > 0; }));
  ASSERT_TRUE(probe.waitBuffers(4));
  EXPECT_NEAR(probe.peakAfter(before), 4000, 80);
  media.close(channel);
  EXPECT_FALSE(media.isPlaying(channel));
}

TEST_F(SpeechSamplesDeviceTest, ShortSoundsPlayToTheirEndAndBadRatesAreErrors) {
  const int channel = media.createChannel();
  media.openSamples(channel, "curto", std::vector<std::int16_t>(2205, 1000), 22050);
  EXPECT_EQ(media.lengthMs(channel), 100u);
  media.play(channel);
  EXPECT_TRUE(WaitUntil([&] { return !media.isPlaying(channel); }));
  EXPECT_EQ(media.positionMs(channel), 100u);
  media.openSamples(channel, "vazio", {}, 22050);
  EXPECT_EQ(media.lengthMs(channel), 0u);
  media.play(channel);
  EXPECT_TRUE(WaitUntil([&] { return !media.isPlaying(channel); }));
  EXPECT_THROW(media.openSamples(channel, "sem taxa", Tone(100), 0), MediaError);
}

}  // namespace
