// The SDL media device on SDL's dummy output, with sound files the tests make.
// These poll the real clock for at most a second: the device's timing is real.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "LongSound.h"
#include "MixProbe.h"
#include "SdlMediaDevice.h"
#include "TimeStretch.h"
#include "Underruns.h"
#include "WavFile.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

namespace {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 1000ms) {
  const auto end = SteadyClock::now() + timeout;
  while (!condition()) {
    if (SteadyClock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

std::function<std::int16_t(int)> level(std::int16_t value) {
  return [value](int) { return value; };
}

std::function<std::int16_t(int)> tone(int rate) {
  return [rate](int frame) { return static_cast<std::int16_t>(12000 * std::sin(frame * 2 * M_PI * 440 / rate)); };
}

// Each test runs in a folder of its own holding ".\Audio\Comandos\Main\", so the
// device gets paths in the program's form.
class SdlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy") << "run through ctest";
    char pattern[] = "/tmp/vozinda-sdl-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(folder_);
    fs::create_directories("Audio/Comandos/Main");
  }

  void TearDown() override {
    device_.reset();
    if (folder_.empty()) return;
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

  SdlMediaDevice& device(std::size_t cacheBytes = SdlMediaDevice::kDefaultCacheBytes, BufferChoice buffer = {}) {
    if (!device_) device_ = std::make_unique<SdlMediaDevice>(cacheBytes, buffer);
    return *device_;
  }

  static std::string programPath(const std::string& name) { return ".\\Audio\\Comandos\\Main\\" + name; }
  static std::string diskPath(const std::string& name) { return "Audio/Comandos/Main/" + name; }

  std::string wav(const std::string& name, int ms, std::int16_t value = 8000, int rate = 44100, int channels = 2) {
    writeWav(diskPath(name), rate, channels, framesFor(rate, ms), level(value));
    return programPath(name);
  }

  // An MP3 encoded by lame from a 44.1 kHz stereo tone.
  std::string mp3(const std::string& name, int ms) {
    const std::string source = diskPath(name + ".wav");
    writeWav(source, 44100, 2, framesFor(44100, ms), tone(44100));
    const std::string command = std::string(VOZINDA_LAME) + " --quiet -b 128 '" + source + "' '" + diskPath(name) + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return programPath(name);
  }

  fs::path folder_;
  fs::path previous_;
  std::unique_ptr<SdlMediaDevice> device_;
};

TEST_F(SdlDeviceTest, OpensTheMixerAsAskedOnTheSilentOutput) {
  EXPECT_TRUE(device().usedSilentOutput());
  EXPECT_EQ(device().frequency(), 44100);
  EXPECT_EQ(device().outputChannels(), 2);
}

TEST_F(SdlDeviceTest, FallsBackToSilentOutputWhenNoDriverOpens) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlMediaDevice& media = device();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_TRUE(media.usedSilentOutput());
  const int channel = media.createChannel();
  media.open(channel, wav("a.wav", 200));
  EXPECT_EQ(media.lengthMs(channel), 200u);
  media.play(channel);
  EXPECT_TRUE(media.isPlaying(channel));
  EXPECT_TRUE(waitUntil([&] { return !media.isPlaying(channel); }));
}

// Each kind of file the program plays: its length, and one play from start to end.
struct SoundCase {
  const char* name;
  bool isMp3;
  int rate;
  int channels;
};

void PrintTo(const SoundCase& sound, std::ostream* out) { *out << sound.name; }

class SdlDeviceFormatTest : public SdlDeviceTest, public ::testing::WithParamInterface<SoundCase> {
 protected:
  std::string make(int ms) {
    const SoundCase& sound = GetParam();
    if (sound.isMp3) return mp3("sound.mp3", ms);
    writeWav(diskPath("sound.wav"), sound.rate, sound.channels, framesFor(sound.rate, ms), tone(sound.rate));
    return programPath("sound.wav");
  }
};

INSTANTIATE_TEST_SUITE_P(
    Formats, SdlDeviceFormatTest,
    ::testing::Values(SoundCase{"Wav44100Stereo", false, 44100, 2}, SoundCase{"Wav22050Mono", false, 22050, 1},
                      SoundCase{"Wav8000Mono", false, 8000, 1}, SoundCase{"Wav48000Stereo", false, 48000, 2},
                      // lame records its encoder delay and padding in the file's header and
                      // the decoder drops them, so the MP3 is as long as the WAV it came from.
                      SoundCase{"Mp3From44100Stereo", true, 44100, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SdlDeviceFormatTest, LengthIsTheRecordingsLength) {
  const int channel = device().createChannel();
  device().open(channel, make(200));
  EXPECT_NEAR(device().lengthMs(channel), 200, 5);
}

TEST_P(SdlDeviceFormatTest, PlaysFromTheStartToTheEnd) {
  SdlMediaDevice& media = device();
  const int channel = media.createChannel();
  media.open(channel, make(200));
  const std::uint32_t length = media.lengthMs(channel);
  EXPECT_FALSE(media.isPlaying(channel));
  EXPECT_EQ(media.positionMs(channel), 0u);

  const auto start = SteadyClock::now();
  media.play(channel);
  EXPECT_TRUE(media.isPlaying(channel));
  std::uint32_t last = 0;
  bool ordered = true;
  ASSERT_TRUE(waitUntil([&] {
    const std::uint32_t position = media.positionMs(channel);
    ordered = ordered && position >= last && position <= length;
    last = position;
    return !media.isPlaying(channel);
  }));
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count();
  EXPECT_TRUE(ordered) << "the position went back or past the length";
  // The mixer has taken the last sample up to one buffer before it is heard.
  EXPECT_GE(elapsed, 150);
  EXPECT_EQ(media.positionMs(channel), length);
}

TEST_F(SdlDeviceTest, PositionFollowsThePlayAndRestartsWithIt) {
  SdlMediaDevice& media = device();
  const int channel = media.createChannel();
  media.open(channel, wav("a.wav", 400));
  media.play(channel);
  ASSERT_TRUE(waitUntil([&] { return media.positionMs(channel) >= 150; }));
  EXPECT_TRUE(media.isPlaying(channel));
  EXPECT_LE(media.positionMs(channel), 300u);
  media.play(channel);
  EXPECT_TRUE(media.isPlaying(channel));
  EXPECT_LT(media.positionMs(channel), 30u);
}

TEST_F(SdlDeviceTest, ASecondOpenCutsTheFirstOff) {
  SdlMediaDevice& media = device();
  MixProbe probe;
  const int channel = media.createChannel();
  media.open(channel, wav("loud.wav", 500, 8000));
  const int before = probe.buffers();
  media.play(channel);
  ASSERT_TRUE(waitUntil([&] { return probe.peakAfter(before) == 8000; }));

  media.open(channel, wav("soft.wav", 500, 3000));
  const int cut = probe.buffers();
  EXPECT_FALSE(media.isPlaying(channel));
  ASSERT_TRUE(probe.waitBuffers(3));
  EXPECT_EQ(probe.peakAfter(cut), 0) << "the first file went on sounding";

  media.play(channel);
  ASSERT_TRUE(waitUntil([&] { return probe.peakAfter(cut) > 0; }));
  EXPECT_EQ(probe.peakAfter(cut), 3000);
}

TEST_F(SdlDeviceTest, TwoChannelsSoundAtOnce) {
  SdlMediaDevice& media = device();
  MixProbe probe;
  const int first = media.createChannel();
  const int second = media.createChannel();
  media.open(first, wav("a.wav", 300, 3000));
  media.open(second, wav("b.wav", 300, 5000));
  const int before = probe.buffers();
  media.play(first);
  media.play(second);
  EXPECT_TRUE(media.isPlaying(first));
  EXPECT_TRUE(media.isPlaying(second));
  ASSERT_TRUE(waitUntil([&] { return probe.peakAfter(before) == 8000; })) << "the two were not mixed together";
}

TEST_F(SdlDeviceTest, ChannelsBeyondTheMixersFirstEightAllPlay) {
  SdlMediaDevice& media = device();
  const std::string path = wav("a.wav", 300, 1000);
  std::vector<int> channels;
  for (int i = 0; i < 12; ++i) channels.push_back(media.createChannel());
  for (int channel : channels) {
    media.open(channel, path);
    media.play(channel);
  }
  for (int channel : channels) EXPECT_TRUE(media.isPlaying(channel)) << "channel " << channel;
}

// Files that cannot be opened: each raises MediaError naming the file and leaves
// the channel closed, silencing what it played before.
struct BadFile {
  const char* name;
  const char* file;
  std::function<void(const std::string& diskPath)> make;
  const char* reason = "";  // what the message says, past the file's name
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class SdlDeviceBadFileTest : public SdlDeviceTest, public ::testing::WithParamInterface<BadFile> {};

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

INSTANTIATE_TEST_SUITE_P(
    BadFiles, SdlDeviceBadFileTest,
    ::testing::Values(
        BadFile{"Missing", "nada.mp3", [](const std::string&) {}},
        BadFile{"Garbage", "lixo.mp3",
                [](const std::string& path) {
                  std::string text;
                  for (int i = 0; i < 200; ++i) text += "isto nao e um som; ";
                  writeText(path, text);
                }},
        BadFile{"Empty", "vazio.wav", [](const std::string& path) { writeText(path, ""); }},
        BadFile{"DamagedWav", "quebrado.wav",
                [](const std::string& path) { writeText(path, std::string("RIFF\x10\0\0\0WAVEjunk", 16)); }},
        BadFile{"Folder", "pasta.mp3", [](const std::string& path) { fs::create_directory(path); }},
        // Refused before decoding: a file past the size bound (sparse, so the test
        // writes little), a header that makes a few bytes last hours.
        BadFile{"HugeWav", "enorme.wav",
                [](const std::string& path) {
                  writeWav(path, 44100, 2, 100, level(1000));
                  fs::resize_file(path, SdlMediaDevice::kMaxRecordingBytes + 1);
                },
                "grande demais"},
        BadFile{"WavOfOneHertz", "lento.wav",
                [](const std::string& path) {
                  writeWav(path, 1, 1, static_cast<int>(SdlMediaDevice::kMaxRecordingSeconds) + 1, level(1000));
                },
                "longa demais"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SdlDeviceBadFileTest, RaisesAnErrorNamingTheFileAndLeavesTheChannelClosed) {
  SdlMediaDevice& media = device();
  const int channel = media.createChannel();
  media.open(channel, wav("bom.wav", 500));
  media.play(channel);
  GetParam().make(diskPath(GetParam().file));

  const std::string path = programPath(GetParam().file);
  try {
    media.open(channel, path);
    FAIL() << "opened";
  } catch (const MediaError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.rfind("Não foi possível abrir o arquivo \"" + path + "\": ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
  }
  EXPECT_FALSE(media.isPlaying(channel));
  EXPECT_EQ(media.lengthMs(channel), 0u);
  EXPECT_EQ(media.positionMs(channel), 0u);
}

// The cache hands out the decoded file again only while the file's time and size
// are unchanged. The replacement has the same byte count at half the rate, so
// its length tells which decode came back.
struct FileChange {
  const char* name;
  int ms;
  int rate;
  bool sameTime;
  std::uint32_t expectedMs;
};

void PrintTo(const FileChange& change, std::ostream* out) { *out << change.name; }

class SdlDeviceCacheTest : public SdlDeviceTest, public ::testing::WithParamInterface<FileChange> {};

INSTANTIATE_TEST_SUITE_P(Changes, SdlDeviceCacheTest,
                         ::testing::Values(FileChange{"NewTimeSameSize", 400, 22050, false, 400},
                                           FileChange{"SameTimeNewSize", 300, 44100, true, 300},
                                           FileChange{"SameTimeSameSize", 400, 22050, true, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SdlDeviceCacheTest, DecodesAgainOnlyWhenTheFileChanged) {
  SdlMediaDevice& media = device();
  const int channel = media.createChannel();
  const std::string path = wav("a.wav", 200);
  media.open(channel, path);
  ASSERT_EQ(media.lengthMs(channel), 200u);
  const auto time = fs::last_write_time(diskPath("a.wav"));

  const FileChange& change = GetParam();
  wav("a.wav", change.ms, 8000, change.rate);
  fs::last_write_time(diskPath("a.wav"), change.sameTime ? time : time + 2s);
  media.open(channel, path);
  EXPECT_EQ(media.lengthMs(channel), change.expectedMs);
}

TEST_F(SdlDeviceTest, CacheStaysInItsBoundAndKeepsAChunkThatStillPlays) {
  const std::size_t oneFile = 35280;  // 200 ms at 44.1 kHz, 16-bit stereo
  SdlMediaDevice& media = device(3 * oneFile);
  MixProbe probe;
  const int playing = media.createChannel();
  const int other = media.createChannel();
  media.open(playing, wav("long.wav", 600, 7000));
  media.play(playing);
  for (const char* name : {"b.wav", "c.wav", "d.wav", "e.wav", "f.wav"}) {
    media.open(other, wav(name, 200, 100));
    EXPECT_LE(media.cachedBytes(), 3 * oneFile);
  }
  // "long.wav" has left the cache but must go on sounding from the same memory.
  const int now = probe.buffers();
  EXPECT_TRUE(media.isPlaying(playing));
  ASSERT_TRUE(probe.waitBuffers(2));
  EXPECT_EQ(probe.peakAfter(now), 7000);
  EXPECT_TRUE(waitUntil([&] { return !media.isPlaying(playing); }));
}

void Spoil(const std::string& diskPath);

// The speech rate and the pitch: a 1000 ms recording of a 440 Hz tone plays for
// its length divided by the rate, within one audio buffer, at its own pitch, or
// at the pitch it was opened at.
struct RateCase {
  const char* name;
  bool isMp3;
  double rate;
  int expectedMs;
  double pitch = 1.0;
};

void PrintTo(const RateCase& c, std::ostream* out) { *out << c.name; }

class SdlDeviceRateTest : public SdlDeviceTest, public ::testing::WithParamInterface<RateCase> {};

// The frequency in 300..600 Hz where a window of the sound is strongest (Goertzel, 0.25 Hz steps).
double DominantFrequency(const std::vector<std::int16_t>& samples, int rate) {
  double best = 0, bestPower = -1;
  for (double f = 300; f <= 600; f += 0.25) {
    const double coefficient = 2 * std::cos(2 * M_PI * f / rate);
    double s1 = 0, s2 = 0;
    for (std::int16_t x : samples) {
      const double s0 = x + coefficient * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    if (power > bestPower) bestPower = power, best = f;
  }
  return best;
}

TEST_P(SdlDeviceRateTest, PlaysForTheStretchedLengthAtTheAskedPitch) {
  const RateCase& c = GetParam();
  SdlMediaDevice& media = device();
  MixProbe probe;
  const std::string path = c.isMp3 ? mp3("tom.mp3", 1000) : (writeWav(diskPath("tom.wav"), 44100, 2, 44100, tone(44100)),
                                                             programPath("tom.wav"));
  media.setRate(c.rate);
  const int channel = media.createChannel();
  if (c.pitch == 1.0)
    media.open(channel, path);
  else
    media.openPitched(channel, path, c.pitch);
  const double buffer = 1000.0 * media.bufferFrames() / media.frequency();
  EXPECT_NEAR(media.lengthMs(channel), c.expectedMs, buffer);

  const int before = probe.buffers();
  probe.startCapture(static_cast<std::size_t>(media.frequency()) * 3);
  const auto start = SteadyClock::now();
  media.play(channel);
  ASSERT_TRUE(waitUntil([&] { return !media.isPlaying(channel); }, 4000ms));
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count();
  ASSERT_TRUE(probe.waitBuffers(2));
  // What was mixed, counted in buffers: no scheduling delay enters it.
  EXPECT_NEAR(probe.soundingAfter(before) * buffer, c.expectedMs, buffer);
  // SDL's silent output sleeps whole milliseconds per buffer (11 for 11.6), so
  // it runs about 5 % fast: the wall clock only shows the sound was not cut short.
  EXPECT_GE(elapsed, c.expectedMs * 0.9);

  std::vector<std::int16_t> heard = probe.captured();
  const auto first = std::find_if(heard.begin(), heard.end(), [](std::int16_t x) { return x != 0; });
  ASSERT_GT(heard.end() - first, 12000);
  const std::vector<std::int16_t> window(first + 2000, first + 10000);
  EXPECT_NEAR(DominantFrequency(window, media.frequency()), 440 * c.pitch, 440 * 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SdlDeviceRateTest,
    ::testing::Values(RateCase{"WavTwiceAsFast", false, 2.0, 500}, RateCase{"WavHalfAsFast", false, 0.5, 2000},
                      // Past 2.0 the rate still counts: 2.5 and 3.0 differ.
                      RateCase{"WavTwoAndAHalfTimes", false, 2.5, 400}, RateCase{"WavThreeTimes", false, 3.0, 333},
                      RateCase{"Mp3TwiceAsFast", true, 2.0, 500}, RateCase{"Mp3HalfAsFast", true, 0.5, 2000},
                      RateCase{"Mp3ThreeTimes", true, 3.0, 333},
                      // A capital's echo: higher, in the same time, and at the speech rate.
                      RateCase{"WavRaisedPitch", false, 1.0, 1000, MediaDevice::kRaisedPitch},
                      RateCase{"WavRaisedPitchTwiceAsFast", false, 2.0, 500, MediaDevice::kRaisedPitch},
                      RateCase{"Mp3RaisedPitchHalfAsFast", true, 0.5, 2000, MediaDevice::kRaisedPitch}),
    [](const auto& info) { return std::string(info.param.name); });

// Each rate and pitch of a file is decoded and stretched once and kept apart:
// a key that dropped the rate's fraction or the pitch would hand back another's sound.
TEST_F(SdlDeviceTest, EachRateAndPitchOfAFileIsStretchedOnceAndKeptApart) {
  SdlMediaDevice& media = device();
  const int channel = media.createChannel();
  const std::string path = wav("a.wav", 400);
  struct Step {
    double rate, pitch;
    std::uint32_t expectedMs;
  };
  const std::vector<Step> steps = {{1.0, 1.0, 400}, {2.0, 1.0, 200}, {1.0, 1.0, 400}, {2.0, 1.0, 200},
                                   {0.5, 1.0, 800}, {1.25, 1.0, 320}, {1.5, 1.0, 267}, {1.25, 1.0, 320},
                                   {1.0, 1.3, 400}, {2.0, 1.3, 200}, {1.0, 1.3, 400}, {1.5, 1.0, 267}};
  for (const Step& step : steps) {
    media.setRate(step.rate);
    if (step.pitch == 1.0)
      media.open(channel, path);
    else
      media.openPitched(channel, path, step.pitch);
    EXPECT_EQ(media.lengthMs(channel), step.expectedMs) << "rate " << step.rate << ", pitch " << step.pitch;
  }
  // 400 ms at 44.1 kHz, 16-bit stereo is 70560 bytes; each rate's copy is that divided by the rate.
  const std::size_t plain = 70560, twice = 35280, half = 141120, quarterMore = 56448, halfMore = 47040;
  EXPECT_EQ(media.cachedBytes(), plain + twice + half + quarterMore + halfMore + plain + twice) << "one copy of each";
  // The pitched copies open from the cache: the file itself is no longer a sound.
  Spoil(diskPath("a.wav"));
  media.setRate(2.0);
  media.openPitched(channel, path, 1.3);
  EXPECT_EQ(media.lengthMs(channel), 200u);
}

TEST_F(SdlDeviceTest, HalfTheVolumeHalvesThePeakOnEveryChannel) {
  SdlMediaDevice& media = device();
  MixProbe probe;
  const int early = media.createChannel();
  media.setVolume(50);
  const int late = media.createChannel();
  for (int channel : {early, late}) {
    media.open(channel, wav("a.wav", 300, 8000));
    const int before = probe.buffers();
    media.play(channel);
    ASSERT_TRUE(waitUntil([&] { return probe.peakAfter(before) > 0; }));
    ASSERT_TRUE(probe.waitBuffers(2));
    EXPECT_NEAR(probe.peakAfter(before), 4000, 1) << "channel " << channel;
    media.close(channel);
  }
}

TEST_F(SdlDeviceTest, StopAllSilencesEveryChannelAtOnce) {
  SdlMediaDevice& media = device();
  MixProbe probe;
  const int first = media.createChannel();
  const int second = media.createChannel();
  media.open(first, wav("a.wav", 800, 3000));
  media.open(second, wav("b.wav", 800, 3000));
  media.play(first);
  media.play(second);
  media.stopAll();
  EXPECT_FALSE(media.isPlaying(first));
  EXPECT_FALSE(media.isPlaying(second));
  const int after = probe.buffers();
  ASSERT_TRUE(probe.waitBuffers(3));
  EXPECT_EQ(probe.peakAfter(after), 0);
}

// A file that cannot be read says why, in the system's words.
std::string FailureText(const std::exception_ptr& failure) {
  if (!failure) return "opened";
  try {
    std::rethrow_exception(failure);
  } catch (const MediaError& error) {
    return error.what();
  } catch (...) {
    return "not a MediaError";
  }
}

std::exception_ptr OpenFailureOf(SdlMediaDevice& media, int channel, const std::string& path) {
  try {
    media.open(channel, path);
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

TEST_F(SdlDeviceTest, AFileWithoutReadPermissionSaysSo) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  const std::string path = wav("fechado.wav", 200);
  fs::permissions(diskPath("fechado.wav"), fs::perms::none);
  const std::string message = FailureText(OpenFailureOf(device(), device().createChannel(), path));
  EXPECT_NE(message.find(std::strerror(EACCES)), std::string::npos) << message;
  EXPECT_EQ(message.find("decodificado"), std::string::npos) << message;
}

TEST_F(SdlDeviceTest, ALinkLoopGivesTheSystemsReasonNotAMissingFile) {
  fs::create_symlink("b.wav", diskPath("a.wav"));
  fs::create_symlink("a.wav", diskPath("b.wav"));
  const std::string message = FailureText(OpenFailureOf(device(), device().createChannel(), programPath("a.wav")));
  EXPECT_NE(message.find(std::strerror(ELOOP)), std::string::npos) << message;
  EXPECT_EQ(message.find("não existe"), std::string::npos) << message;
}

TEST_F(SdlDeviceTest, AFileThatCannotBeOpenedGivesTheSystemsReason) {
  SdlMediaDevice& media = device();
  const int channel = media.createChannel();
  const std::string path = wav("a.wav", 200);
  // No descriptor left to open it with: lower the limit to the lowest free descriptor.
  const int free = dup(0);
  ASSERT_GE(free, 0);
  close(free);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  rlimit lowered = limit;
  lowered.rlim_cur = static_cast<rlim_t>(free);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  const std::exception_ptr failure = OpenFailureOf(media, channel, path);
  setrlimit(RLIMIT_NOFILE, &limit);  // the sanitizers need descriptors to look at the exception
  const std::string message = FailureText(failure);
  EXPECT_NE(message.find(std::strerror(EMFILE)), std::string::npos) << message;
  EXPECT_EQ(message.rfind("Não foi possível abrir o arquivo \"" + path + "\": ", 0), 0u) << message;
  media.open(channel, path);  // and it opens once it can
  EXPECT_EQ(media.lengthMs(channel), 200u);
}

// Long recordings (here 90 s of MP3, past the size the device decodes piece by
// piece): their length is known at once, they sound as recorded at every rate,
// and while they fit the cache they are decoded only once.
struct LongCase {
  const char* name;
  double rate;
  int expectedMs;
};

void PrintTo(const LongCase& c, std::ostream* out) { *out << c.name; }

class SdlDeviceLongTest : public SdlDeviceTest, public ::testing::WithParamInterface<LongCase> {};

TEST_P(SdlDeviceLongTest, StartsWithItsWholeLengthAndSoundsAsRecorded) {
  SdlMediaDevice& media = device();
  MixProbe probe;
  const std::string path = mp3("ajuda.mp3", 90000);
  ASSERT_GE(fs::file_size(diskPath("ajuda.mp3")), LongSound::kMinimumBytes);
  media.setRate(GetParam().rate);
  const int channel = media.createChannel();
  media.open(channel, path);
  EXPECT_NEAR(media.lengthMs(channel), GetParam().expectedMs, 30);
  probe.startCapture(static_cast<std::size_t>(media.frequency()));
  const int before = probe.buffers();
  media.play(channel);
  ASSERT_TRUE(waitUntil([&] { return probe.captured().size() >= 30000; }));
  EXPECT_TRUE(media.isPlaying(channel));
  std::vector<std::int16_t> heard = probe.captured();
  const auto first = std::find_if(heard.begin(), heard.end(), [](std::int16_t x) { return x != 0; });
  ASSERT_GT(heard.end() - first, 12000);
  EXPECT_NEAR(DominantFrequency({first + 2000, first + 10000}, media.frequency()), 440, 440 * 0.02);
  EXPECT_GE(probe.peakAfter(before), 11000) << "the tone's level";
}

INSTANTIATE_TEST_SUITE_P(Rates, SdlDeviceLongTest,
                         ::testing::Values(LongCase{"OwnRate", 1.0, 90000}, LongCase{"TwiceAsFast", 2.0, 45000},
                                           LongCase{"HalfAsFast", 0.5, 180000}),
                         [](const auto& info) { return std::string(info.param.name); });

// The replacement has the same size and time but no sound: a second decode
// would fail, the cached recording opens.
void Spoil(const std::string& diskPath) {
  const auto time = fs::last_write_time(diskPath);
  const auto size = fs::file_size(diskPath);
  writeText(diskPath, std::string(size, '\0'));
  fs::last_write_time(diskPath, time);
}

TEST_F(SdlDeviceTest, ALongRecordingThatFitsTheCacheIsDecodedOnce) {
  SdlMediaDevice& media = device();
  const int channel = media.createChannel();
  const std::string path = mp3("ajuda.mp3", 90000);
  media.open(channel, path);
  media.play(channel);
  Spoil(diskPath("ajuda.mp3"));
  media.close(channel);
  media.open(channel, path);
  EXPECT_NEAR(media.lengthMs(channel), 90000, 30);
}

TEST_F(SdlDeviceTest, ALongRecordingTooBigForTheCacheIsDecodedAgain) {
  SdlMediaDevice& media = device(1u << 20);
  const int channel = media.createChannel();
  const std::string path = mp3("ajuda.mp3", 90000);
  media.open(channel, path);
  ASSERT_TRUE(waitUntil([&] { return media.soundsBeingMade() == 0; }, 10000ms));
  media.close(channel);
  media.open(channel, mp3("outro.mp3", 200));
  EXPECT_LT(media.cachedBytes(), std::size_t{1} << 20) << "the whole recording went into the cache";
  Spoil(diskPath("ajuda.mp3"));
  EXPECT_THROW(media.open(channel, path), MediaError);
}

// A long sound heard before at the recordings' own rate, opened at a new speed
// or pitch, is stretched piece by piece as it plays: it goes into the cache
// only once whole, and a second open meanwhile gets the sound being made.
struct PieceCase {
  const char* name;
  double rate;
  double pitch;
};

void PrintTo(const PieceCase& c, std::ostream* out) { *out << c.name; }

class SdlDevicePieceTest : public SdlDeviceTest, public ::testing::WithParamInterface<PieceCase> {};

INSTANTIATE_TEST_SUITE_P(Speeds, SdlDevicePieceTest,
                         ::testing::Values(PieceCase{"HalfAsFast", 0.5, 1.0}, PieceCase{"AQuarterFaster", 1.25, 1.0},
                                           PieceCase{"ThreeTimes", 3.0, 1.0}, PieceCase{"RaisedPitch", 1.0, 1.3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SdlDevicePieceTest, IsStretchedAsItPlaysAndCachedOnceWhole) {
  const PieceCase& c = GetParam();
  SdlMediaDevice& media = device();
  const int channel = media.createChannel();
  const int seconds = static_cast<int>(SdlMediaDevice::kWholeStretchSeconds) + 2;
  writeWav(diskPath("longo.wav"), 44100, 2, 44100 * seconds, tone(44100));
  const std::string path = programPath("longo.wav");
  media.open(channel, path);
  const std::size_t plain = media.cachedBytes();
  media.setRate(c.rate);
  auto reopen = [&] {
    if (c.pitch == 1.0)
      media.open(channel, path);
    else
      media.openPitched(channel, path, c.pitch);
  };
  reopen();
  const std::size_t stretchedBytes = TimeStretcher::OutputFrames(44100u * seconds, c.rate) * 4;
  EXPECT_EQ(media.lengthMs(channel), std::lround(seconds * 1000 / c.rate));
  EXPECT_EQ(media.cachedBytes(), plain) << "cached before it was whole";
  reopen();
  EXPECT_EQ(media.cachedBytes(), plain) << "cached before it was whole, or made twice";
  ASSERT_TRUE(waitUntil([&] { return media.soundsBeingMade() == 0; }, 10000ms));
  media.open(channel, path);
  EXPECT_EQ(media.cachedBytes(), plain + stretchedBytes);
  Spoil(diskPath("longo.wav"));
  reopen();
  EXPECT_EQ(media.lengthMs(channel), std::lround(seconds * 1000 / c.rate)) << "not taken from the cache";
}

// A new speech rate while a file sounds: the rest goes on from where the mixing
// had got to, at the new rate and the same pitch, whether the file's own sound
// is in memory (a WAV file) or the rest is decoded again from the file (a long MP3).
struct RestCase {
  const char* name;
  bool isMp3;
  int ms;
  double from, to;
  bool toTheEnd;  // heard to its end (short files), or only its start
};

void PrintTo(const RestCase& c, std::ostream* out) { *out << c.name; }

class SdlDeviceRestTest : public SdlDeviceTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(SdlDeviceRestTest, GoesOnAtTheNewRateFromWhereItWas) {
  const RestCase& c = GetParam();
  SdlMediaDevice& media = device();
  const std::string path =
      c.isMp3 ? mp3("ajuda.mp3", c.ms)
              : (writeWav(diskPath("tom.wav"), 44100, 2, framesFor(44100, c.ms), tone(44100)), programPath("tom.wav"));
  if (c.isMp3) ASSERT_GE(fs::file_size(diskPath("ajuda.mp3")), LongSound::kMinimumBytes);
  media.setRate(c.from);
  const int channel = media.createChannel();
  media.open(channel, path);
  const double length = media.lengthMs(channel);
  const double buffer = 1000.0 * media.bufferFrames() / media.frequency();
  MixProbe probe;
  const int before = probe.buffers();
  media.play(channel);
  ASSERT_TRUE(waitUntil([&] { return media.positionMs(channel) >= 200; }));
  const double heardBefore = media.positionMs(channel);
  media.setRate(c.to);
  media.changeRate(channel, c.to);
  probe.startCapture(static_cast<std::size_t>(media.frequency()));
  const double heardAfter = media.positionMs(channel);
  ASSERT_TRUE(media.isPlaying(channel));
  EXPECT_GE(heardAfter, heardBefore) << "started again";
  // The rest begins where the mixing had got to: between what was heard and a buffer past it.
  const auto lengthFrom = [&](double heard) { return heard + (length - heard) * c.from / c.to; };
  const double a = lengthFrom(heardBefore - buffer), b = lengthFrom(heardAfter + 2 * buffer);
  EXPECT_GE(media.lengthMs(channel), std::min(a, b));
  EXPECT_LE(media.lengthMs(channel), std::max(a, b));

  ASSERT_TRUE(waitUntil([&] { return probe.captured().size() >= 12000; }));
  std::vector<std::int16_t> heard = probe.captured();
  const auto first = std::find_if(heard.begin(), heard.end(), [](std::int16_t x) { return x != 0; });
  ASSERT_GT(heard.end() - first, 11000) << "the rest is silent";
  EXPECT_NEAR(DominantFrequency({first + 1000, first + 9000}, media.frequency()), 440, 440 * 0.02) << "pitch changed";
  if (!c.toTheEnd) return;
  const double total = media.lengthMs(channel);
  ASSERT_TRUE(waitUntil([&] { return !media.isPlaying(channel); }, 4000ms));
  ASSERT_TRUE(probe.waitBuffers(2));
  // What was mixed, counted in buffers: the part before the change and the rest, once each.
  EXPECT_NEAR(probe.soundingAfter(before) * buffer, total, 2 * buffer);
  EXPECT_EQ(media.positionMs(channel), media.lengthMs(channel));
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SdlDeviceRestTest,
    ::testing::Values(RestCase{"WavFaster", false, 1000, 1.0, 2.0, true},
                      RestCase{"WavSlower", false, 600, 1.0, 0.5, true},
                      RestCase{"WavStretchedBackToItsOwnRate", false, 1000, 2.0, 1.0, true},
                      RestCase{"LongMp3Faster", true, 10000, 1.0, 3.0, false},
                      RestCase{"LongMp3StretchedSlower", true, 10000, 2.0, 0.5, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Synthesised speech keeps the rate it was made at, and a file not sounding
// keeps its length: only what sounds goes on at a new rate.
TEST_F(SdlDeviceTest, ANewRateLeavesSpeechAndSilentChannelsAlone) {
  SdlMediaDevice& media = device();
  const int speech = media.createChannel(), file = media.createChannel();
  std::vector<std::int16_t> samples(22050);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = tone(22050)(static_cast<int>(i));
  media.openSamples(speech, "Um texto.", samples, 22050);
  media.open(file, wav("a.wav", 400));
  media.play(speech);
  ASSERT_TRUE(waitUntil([&] { return media.positionMs(speech) >= 100; }));
  media.changeRate(speech, 2.0);
  media.changeRate(file, 2.0);
  EXPECT_EQ(media.lengthMs(speech), 1000u);
  EXPECT_TRUE(media.isPlaying(speech));
  EXPECT_EQ(media.lengthMs(file), 400u);
  EXPECT_FALSE(media.isPlaying(file));
}

// Stretched piece by piece from memory, a sound is the very sound stretched whole.
TEST(LongSoundTest, APieceByPieceStretchIsTheWholeStretch) {
  const int rate = 44100, frames = rate * 3;
  std::vector<std::int16_t> sound(static_cast<std::size_t>(frames) * 2);
  for (int f = 0; f < frames; ++f) sound[2 * f] = sound[2 * f + 1] = tone(rate)(f);
  for (const auto& [tempo, pitch] : {std::pair{0.5, 1.0}, {1.25, 1.0}, {3.0, 1.0}, {1.0, 1.3}, {2.0, 1.3}}) {
    const std::vector<std::int16_t> whole = Stretch(sound.data(), frames, rate, 2, tempo, pitch);
    LongSound pieces(sound.data(), frames, rate, 2, tempo, pitch);
    ASSERT_EQ(pieces.TotalBytes(), whole.size() * sizeof(std::int16_t)) << tempo << " " << pitch;
    std::vector<std::int16_t> made(whole.size());
    pieces.Start(reinterpret_cast<std::uint8_t*>(made.data()), 4096);
    ASSERT_TRUE(waitUntil([&] { return pieces.Done(); }, 10000ms));
    EXPECT_TRUE(made == whole) << "tempo " << tempo << ", pitch " << pitch;
  }
}

// Counts the mixed frames of each output level, and on request holds the audio
// thread up now and then, so the output runs dry as on a busy machine.
class LevelCounter {
 public:
  LevelCounter() { Mix_SetPostMix(&LevelCounter::hook, this); }
  ~LevelCounter() { Mix_SetPostMix(nullptr, nullptr); }
  LevelCounter(const LevelCounter&) = delete;
  LevelCounter& operator=(const LevelCounter&) = delete;

  std::atomic<bool> stalling{false};
  int framesAt(int level) const { return counts_[static_cast<std::size_t>(level / 1000)].load(); }

 private:
  static void hook(void* self, Uint8* stream, int len) {
    auto& counter = *static_cast<LevelCounter*>(self);
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    for (int i = 0; i < len / 2; i += 2)
      if (samples[i] > 0 && samples[i] % 1000 == 0 && samples[i] / 1000 < 8) counter.counts_[samples[i] / 1000]++;
    if (counter.stalling.load() && ++counter.calls_ % 4 == 0) std::this_thread::sleep_for(15ms);
  }

  std::array<std::atomic<int>, 8> counts_{};
  int calls_ = 0;
};

// Underruns in the middle of a prompt move the output to the next larger buffer
// at the first open that comes while nothing sounds: the prompts playing then
// (on two players) and the one after are each mixed whole.
TEST_F(SdlDeviceTest, TheBufferGrowsOnlyBetweenPromptsAndNoPromptIsLostOrCut) {
  SdlMediaDevice& media = device(SdlMediaDevice::kDefaultCacheBytes, BufferChoice{128, false});
  std::vector<int> grown;
  media.onBufferGrown = [&](int frames) { grown.push_back(frames); };
  ASSERT_EQ(media.bufferFrames(), 128);
  LevelCounter counter;
  const int first = media.createChannel();
  const int second = media.createChannel();
  media.open(first, wav("a.wav", 600, 1000));
  media.play(first);
  counter.stalling = true;
  ASSERT_TRUE(waitUntil([&] { return media.underruns() >= BufferGrowth::kUnderrunsPerMinute + 1; }, 2000ms))
      << media.underruns();
  // A prompt on another player while the first still sounds: no reopen now.
  ASSERT_TRUE(media.isPlaying(first));
  media.open(second, wav("b.wav", 200, 2000));
  media.play(second);
  EXPECT_EQ(media.bufferFrames(), 128) << "reopened while a prompt sounded";
  ASSERT_TRUE(waitUntil([&] { return !media.isPlaying(first) && !media.isPlaying(second); }, 3000ms));
  counter.stalling = false;

  media.open(first, wav("c.wav", 200, 4000));
  EXPECT_EQ(media.bufferFrames(), 256);
  EXPECT_EQ(grown, std::vector<int>{256});
  media.play(first);
  ASSERT_TRUE(waitUntil([&] { return !media.isPlaying(first); }));
  ASSERT_TRUE(waitUntil([&] { return counter.framesAt(4000) >= 8820; }, 500ms));
  // Alone or mixed with the other (1000 + 2000), each prompt's every frame was heard.
  EXPECT_EQ(counter.framesAt(1000) + counter.framesAt(3000), 26460) << "the first prompt was cut";
  EXPECT_EQ(counter.framesAt(2000) + counter.framesAt(3000), 8820) << "the second prompt was cut";
  EXPECT_EQ(counter.framesAt(4000), 8820) << "the prompt after the reopen was lost or cut";
}

// A sound server of the test's own (a null sink at 48 kHz, its socket in a
// folder of its own), that the test can kill and start again.
class SoundServer {
 public:
  explicit SoundServer(const fs::path& folder) : folder_(folder) { fs::create_directories(folder_ / "home"); }
  ~SoundServer() { Kill(); }

  std::string Address() const { return "unix:" + (folder_ / "native").string(); }

  bool Start() {
    fs::remove(folder_ / "native");
    pid_ = fork();
    if (pid_ == 0) {
      setenv("HOME", (folder_ / "home").c_str(), 1);
      setenv("XDG_RUNTIME_DIR", (folder_ / "home").c_str(), 1);
      const std::string socket = "module-native-protocol-unix auth-anonymous=1 socket=" + (folder_ / "native").string();
      const std::string log = (folder_ / "server.log").string();
      freopen(log.c_str(), "a", stderr);
      execl(VOZINDA_PULSEAUDIO, "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
            "-L", "module-null-sink sink_name=null rate=48000", "-L", socket.c_str(), nullptr);
      _exit(127);
    }
    return pid_ > 0 && waitUntil([&] { return fs::exists(folder_ / "native"); }, 5000ms);
  }

  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  fs::path folder_;
  pid_t pid_ = -1;
};

// Opens a short sound until the device says the output was lost; the message, or "" on time-out.
std::string LossTold(SdlMediaDevice& media, int channel, const std::string& path) {
  std::string told;
  waitUntil(
      [&] {
        try {
          media.open(channel, path);
          media.play(channel);
        } catch (const MediaError& error) {
          told = error.what();
        }
        return !told.empty();
      },
      5000ms);
  return told;
}

// The device on a real sound server: it opens at the server's own rate, and
// when the server is killed and comes back, the loss is told once, prompts go
// on silently with their lengths, and sound comes back without a new device.
TEST_F(SdlDeviceTest, ALostSoundServerIsToldOnceAndUsedAgainWhenBack) {
  if (std::string(VOZINDA_PULSEAUDIO).empty()) GTEST_SKIP() << "no pulseaudio to run a sound server";
  SoundServer server(folder_ / "server");
  ASSERT_TRUE(server.Start());
  // SDL looks for a sound output as it would on a desktop, and finds the server.
  struct Environment {
    explicit Environment(const std::string& server) {
      setenv("PULSE_SERVER", server.c_str(), 1);
      unsetenv("SDL_AUDIODRIVER");
    }
    ~Environment() {
      unsetenv("PULSE_SERVER");
      setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
  } environment(server.Address());
  SdlMediaDevice& media = device();
  ASSERT_FALSE(media.usedSilentOutput()) << SDL_GetCurrentAudioDriver();
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "pulseaudio");
  EXPECT_EQ(media.frequency(), 48000) << "not the server's own rate";
  EXPECT_EQ(media.bufferFrames(), SdlMediaDevice::kDefaultBufferFrames);

  const int channel = media.createChannel();
  const std::string path = wav("a.wav", 100);
  media.open(channel, path);
  media.play(channel);
  ASSERT_TRUE(waitUntil([&] { return media.positionMs(channel) > 0; }, 5000ms)) << "the server takes no sound";

  server.Kill();
  const std::string told = LossTold(media, channel, path);
  EXPECT_NE(told.find("A saída de áudio foi perdida"), std::string::npos) << told;
  EXPECT_TRUE(media.outputLost());
  EXPECT_TRUE(media.usedSilentOutput());
  media.open(channel, path);  // told once only
  EXPECT_EQ(media.lengthMs(channel), 100u);
  media.play(channel);
  EXPECT_TRUE(media.isPlaying(channel)) << "the silent output keeps the prompts' lengths";
  ASSERT_TRUE(waitUntil([&] { return !media.isPlaying(channel); }));

  ASSERT_TRUE(server.Start());
  // Tried again between prompts, every few seconds.
  EXPECT_TRUE(waitUntil(
      [&] {
        media.open(channel, path);
        return !media.outputLost();
      },
      std::chrono::milliseconds(static_cast<int>(SdlMediaDevice::kRetrySeconds * 1000) + 3000)));
  EXPECT_FALSE(media.usedSilentOutput());
  EXPECT_EQ(media.frequency(), 48000);
  MixProbe probe;
  const int before = probe.buffers();
  media.play(channel);
  // Resampled to the server's rate, the level's edges ring a little past it.
  EXPECT_TRUE(waitUntil([&] { return probe.peakAfter(before) >= 7900; }, 5000ms)) << "no sound after the server came back";
}

}  // namespace

namespace {

// Mixer calls every 10 ms buffer, with their times in milliseconds: how many the
// detector takes for an output that ran dry.
struct CallsCase {
  const char* name;
  std::vector<double> gapsMs;  // from one call to the next, after a first call at 0
  int expectedUnderruns;
};

void PrintTo(const CallsCase& c, std::ostream* out) { *out << c.name; }

std::vector<double> Repeat(double gap, int times) { return std::vector<double>(static_cast<std::size_t>(times), gap); }

std::vector<double> Joined(std::initializer_list<std::vector<double>> parts) {
  std::vector<double> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class UnderrunDetectorTest : public ::testing::TestWithParam<CallsCase> {};

INSTANTIATE_TEST_SUITE_P(
    Calls, UnderrunDetectorTest,
    ::testing::Values(
        CallsCase{"OnTime", Repeat(10, 500), 0},
        CallsCase{"JitterWithinAQuarterBuffer", Joined({Repeat(10, 50), {12, 8, 12.4, 7.6}, Repeat(10, 50)}), 0},
        CallsCase{"TwoAtTheStart", Joined({{0}, Repeat(10, 50)}), 0},
        CallsCase{"OneLateCall", Joined({Repeat(10, 50), {25}, Repeat(10, 50)}), 1},
        CallsCase{"ThreeLateCalls", Joined({Repeat(10, 20), {30}, Repeat(10, 20), {40}, Repeat(10, 20), {26}}), 3},
        // An output a little slower than the clock is never taken for one that ran dry.
        CallsCase{"SlowerOutput", Repeat(10.1, 2000), 0},
        // One a little faster fills its queue only up to two buffers: a long gap still counts.
        CallsCase{"FasterOutputThenAGap", Joined({Repeat(9, 200), {33}}), 1},
        CallsCase{"FasterOutputThenAShortGap", Joined({Repeat(9, 200), {21}}), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(UnderrunDetectorTest, CountsTheCallsThatCameAfterTheSoundRanOut) {
  UnderrunDetector detector(0.010);
  double now = 0;
  int underruns = detector.Mixed(now);
  for (double gap : GetParam().gapsMs) underruns += detector.Mixed(now += gap / 1000);
  EXPECT_EQ(underruns, GetParam().expectedUnderruns);
}

// The running count of underruns noted at times in seconds, and when the buffer should grow.
struct NoteCase {
  const char* name;
  std::vector<std::pair<std::uint64_t, double>> notes;
  std::vector<bool> expectedGrowth;
};

void PrintTo(const NoteCase& c, std::ostream* out) { *out << c.name; }

class BufferGrowthTest : public ::testing::TestWithParam<NoteCase> {};

INSTANTIATE_TEST_SUITE_P(
    Notes, BufferGrowthTest,
    ::testing::Values(NoteCase{"ThreeInAMinute", {{0, 0}, {1, 10}, {2, 20}, {3, 30}}, {false, false, false, true}},
                      NoteCase{"TwoInAMinute", {{0, 0}, {2, 59}}, {false, false}},
                      NoteCase{"ThreeSpreadOverMoreThanAMinute",
                               {{0, 0}, {2, 50}, {3, 70}, {5, 100}, {6, 110}}, {false, false, false, false, true}},
                      NoteCase{"StartsAnewAfterGrowing", {{0, 0}, {3, 1}, {5, 2}, {6, 3}}, {false, true, false, true}},
                      NoteCase{"UnderrunsBeforeTheFirstNoteDoNotCount", {{7, 0}, {8, 1}, {10, 2}}, {false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(BufferGrowthTest, GrowsAfterAFewUnderrunsWithinAMinute) {
  BufferGrowth growth;
  std::vector<bool> grew;
  for (const auto& [total, now] : GetParam().notes) grew.push_back(growth.Note(total, now));
  EXPECT_EQ(grew, GetParam().expectedGrowth);
}

TEST(BufferSizesTest, StepUpToTheLargestAndAreReadOnlyWhenKnown) {
  const std::vector<std::pair<int, int>> next = {{64, 128}, {128, 256}, {256, 512}, {512, 512}, {1024, 512}};
  for (const auto& [frames, expected] : next) EXPECT_EQ(NextBufferSize(frames), expected) << frames;
  const std::vector<std::pair<const char*, int>> texts = {
      {"128", 128}, {"256", 256}, {"512", 512}, {"64", 0}, {"1024", 0}, {"256 ", 0}, {"", 0}, {"grande", 0}, {nullptr, 0}};
  for (const auto& [text, expected] : texts) EXPECT_EQ(BufferSizeFrom(text), expected) << (text ? text : "none");
  for (const auto& [frames, expected] : std::vector<std::pair<int, int>>{{128, 128}, {512, 512}, {0, 0}, {300, 0}, {-256, 0}})
    EXPECT_EQ(KnownBufferSize(frames), expected) << frames;
}

}  // namespace
