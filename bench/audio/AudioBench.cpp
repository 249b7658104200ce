// Audio figures of the SDL media device: key echo latency (at each buffer size,
// at the recordings' own rate and stretched, for a file already heard and a new
// one), the gap between chained prompts, decoding time, the cost of stretching,
// the start of long recordings at every speed, a new speed while one sounds,
// and the underruns of a long chain of prompts, idle and with every core busy.
// Prints a table; run it from any folder (VOZINDA_SOAK_MINUTES sets the soak's
// length, 10 by default).
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <cstdlib>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SdlMediaDevice.h"
#include "TimeStretch.h"
#include "Underruns.h"
#include "WavFile.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

namespace {

double msSince(SteadyClock::time_point start, SteadyClock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

struct Summary {
  double min, median, p95, max;
};

Summary summarize(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  auto at = [&](double q) { return values[static_cast<std::size_t>(q * (values.size() - 1) + 0.5)]; };
  return {values.front(), at(0.5), at(0.95), values.back()};
}

void printRow(const char* what, const std::vector<double>& values, const char* aim) {
  const Summary s = summarize(values);
  std::printf("%-58s %4zu  %7.2f %7.2f %7.2f %7.2f   %s\n", what, values.size(), s.min, s.median, s.p95, s.max, aim);
}

// What the post-mix hook sees, in mixed frames counted from when it was set.
struct Watch {
  std::atomic<bool> armed{false};
  std::atomic<std::int64_t> echoAtNs{0};  // when the first buffer holding the echo's start was mixed
  // For chained prompts: frames of the first prompt (> 0) and of the second (< 0).
  std::atomic<std::int64_t> frame{0};
  std::atomic<std::int64_t> firstCount{0};
  std::atomic<std::int64_t> firstLast{-1};
  std::atomic<std::int64_t> secondStart{-1};
};
Watch watch;

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch()).count();
}

void hook(void*, Uint8* stream, int len) {
  const auto* samples = reinterpret_cast<const Sint16*>(stream);
  const int frames = len / 4;  // 16-bit stereo
  std::int64_t frame = watch.frame.load();
  for (int i = 0; i < frames; ++i, ++frame) {
    const int value = samples[2 * i];
    // Only an echo is this loud: the letters and chained prompts stay below 8000.
    if (watch.armed.load() && (value <= -8000 || value >= 8000) && watch.echoAtNs.load() == 0)
      watch.echoAtNs.store(nowNs());
    if (value >= 4000) {
      watch.firstCount.fetch_add(1);
      watch.firstLast.store(frame);
    }
    if (value <= -4000 && value > -11000 && watch.secondStart.load() < 0) watch.secondStart.store(frame);
  }
  watch.frame.store(frame);
}

void sleepMs(double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }

// A key echo cutting off a letter still playing: open + play of the echo to the
// mixing of its first sample, at a speech rate. Either every key echoes the
// same prompt, heard before (decoded and stretched once), or each key a new
// file (decoded and stretched on the key).
void keyEcho(SdlMediaDevice& device, const std::string& letter, const std::vector<std::string>& echoes, double rate,
             bool newFiles) {
  device.setRate(rate);
  const int channel = device.createChannel();
  device.open(channel, letter);
  if (!newFiles) device.open(channel, echoes.front());
  std::mt19937 random(1);
  std::uniform_real_distribution<double> pause(15.0, 45.0);
  std::vector<double> latency, call;
  const int trials = newFiles ? static_cast<int>(echoes.size()) : 200;
  for (int trial = 0; trial < trials; ++trial) {
    const std::string& echo = newFiles ? echoes[trial] : echoes.front();
    device.open(channel, letter);
    device.play(channel);
    sleepMs(pause(random));  // lands the key at any point of the audio buffer
    watch.echoAtNs.store(0);
    watch.armed.store(true);
    const auto start = SteadyClock::now();
    device.open(channel, echo);
    device.play(channel);
    const auto returned = SteadyClock::now();
    const auto end = SteadyClock::now() + 200ms;
    while (watch.echoAtNs.load() == 0 && SteadyClock::now() < end) std::this_thread::sleep_for(100us);
    watch.armed.store(false);
    if (watch.echoAtNs.load() == 0) continue;
    const double startNs = std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    latency.push_back((watch.echoAtNs.load() - startNs) / 1e6);
    call.push_back(msSince(start, returned));
  }
  const double buffer = 1000.0 * device.bufferFrames() / device.frequency();
  char what[96], aim[64];
  std::snprintf(aim, sizeof aim, "aim <= %.1f", buffer + 2 + (newFiles ? 5 : 0));
  std::snprintf(what, sizeof what, "key echo at %.1fx, %s: open+play to first mixed sample", rate,
                newFiles ? "new file" : "heard before");
  printRow(what, latency, aim);
  std::snprintf(what, sizeof what, "key echo at %.1fx, %s: the open+play call itself", rate,
                newFiles ? "new file" : "heard before");
  printRow(what, call, "");
  device.close(channel);
  device.setRate(1.0);
}

// What stretching costs: milliseconds of processor per second of sound, on ten
// seconds of a speech-like signal at 44.1 kHz stereo.
void stretchCost() {
  const int rate = 44100;
  const int frames = rate * 10;
  std::vector<std::int16_t> sound(static_cast<std::size_t>(frames) * 2);
  for (int f = 0; f < frames; ++f) {
    const double syllable = 0.5 + 0.5 * std::sin(f * 2 * M_PI * 4 / rate);  // four syllables a second
    const auto value = static_cast<std::int16_t>(syllable * 9000 * std::sin(f * 2 * M_PI * (150 + f % 11025 / 50.0) / rate));
    sound[2 * f] = sound[2 * f + 1] = value;
  }
  for (double tempo : {0.5, 1.25, 2.0, 3.0}) {
    std::vector<double> perSecond;
    for (int run = 0; run < 5; ++run) {
      const auto start = SteadyClock::now();
      const auto out = Stretch(sound.data(), frames, rate, 2, tempo);
      perSecond.push_back(msSince(start, SteadyClock::now()) / 10.0);
      if (out.empty()) return;
    }
    char what[96];
    std::snprintf(what, sizeof what, "stretch to %.2fx: ms of processor per second of sound", tempo);
    printRow(what, perSecond, "");
  }
}

// Two prompts on one player, the second started when the first is done: either
// polling isPlaying, or as PlayPrompt does, waiting length - position read once,
// `lateMs` after the first started. The first prompts' lengths cover every phase
// of the audio buffer.
enum class Chain { Poll, PlayPrompt };

struct Prompt {
  std::string path;
  int frames;
};

void chained(SdlMediaDevice& device, const std::vector<Prompt>& firsts, const std::string& second, Chain chain,
             double lateMinMs, double lateMaxMs, const char* what, const char* aim) {
  const int channel = device.createChannel();
  device.open(channel, second);
  for (const Prompt& first : firsts) device.open(channel, first.path);
  const double framesPerMs = device.frequency() / 1000.0;
  std::mt19937 random(2);
  std::uniform_real_distribution<double> lateness(lateMinMs, lateMaxMs);
  std::vector<double> gaps, lost;
  for (int trial = 0; trial < 128; ++trial) {
    const Prompt& first = firsts[trial % firsts.size()];
    device.open(channel, first.path);
    const std::uint32_t lengthMs = device.lengthMs(channel);
    watch.firstCount.store(0);
    watch.firstLast.store(-1);
    watch.secondStart.store(-1);
    device.play(channel);
    if (chain == Chain::Poll) {
      while (device.isPlaying(channel)) std::this_thread::sleep_for(250us);
    } else {
      if (lateMaxMs > 0) sleepMs(lateness(random));
      if (device.isPlaying(channel)) {
        const std::uint32_t position = device.positionMs(channel);
        const std::uint32_t wait = lengthMs > position ? lengthMs - position : 0;
        const std::uint32_t t0 = SDL_GetTicks();
        while (SDL_GetTicks() - t0 < wait) std::this_thread::sleep_for(250us);
      }
    }
    device.open(channel, second);
    device.play(channel);
    const auto end = SteadyClock::now() + 500ms;
    while (watch.secondStart.load() < 0 && SteadyClock::now() < end) std::this_thread::sleep_for(1ms);
    while (device.isPlaying(channel)) std::this_thread::sleep_for(1ms);
    if (watch.secondStart.load() < 0 || watch.firstLast.load() < 0) continue;
    gaps.push_back((watch.secondStart.load() - watch.firstLast.load() - 1) / framesPerMs);
    lost.push_back((first.frames - watch.firstCount.load()) / framesPerMs);
  }
  std::string row = std::string("chained, ") + what;
  printRow((row + ": silence between").c_str(), gaps, aim);
  printRow((row + ": first one's end cut off").c_str(), lost, "aim 0");
}

// A chain of prompts back to back for minutes, as a long reading is, on the
// program's own choice of buffer (starting small, growing when the output runs
// dry): the underruns counted per minute and the size it ends at. busy puts a
// spinning thread on every core meanwhile.
void soak(const std::vector<Prompt>& prompts, double minutes, bool busy) {
  std::atomic<bool> spinning{busy};
  std::vector<std::thread> load;
  for (unsigned core = 0; busy && core < std::thread::hardware_concurrency(); ++core)
    load.emplace_back([&spinning] {
      volatile std::uint64_t x = 0;
      while (spinning.load(std::memory_order_relaxed)) x = x + 1;
    });
  {
    SdlMediaDevice device;
    const int startFrames = device.bufferFrames();
    std::vector<std::pair<int, std::uint64_t>> sizes;  // each size grown to, and the underruns before it
    device.onBufferGrown = [&sizes, &device](int frames) { sizes.push_back({frames, device.underruns()}); };
    const int channel = device.createChannel();
    const auto end = SteadyClock::now() + std::chrono::duration<double>(minutes * 60);
    std::size_t played = 0;
    while (SteadyClock::now() < end) {
      device.open(channel, prompts[played++ % prompts.size()].path);
      device.play(channel);
      while (device.isPlaying(channel)) std::this_thread::sleep_for(500us);
    }
    std::string grown;
    for (const auto& [frames, before] : sizes)
      grown += " (after " + std::to_string(before) + " underruns) -> " + std::to_string(frames);
    std::printf("soak %.1f min %s: %zu prompts, %llu underruns (%.2f a minute), buffer %d%s frames\n", minutes,
                busy ? "with every core busy" : "idle", played, static_cast<unsigned long long>(device.underruns()),
                device.underruns() / minutes, startFrames, grown.c_str());
  }
  spinning.store(false);
  for (auto& thread : load) thread.join();
}

// How long a 1-second prompt reports playing: the output's real pace.
void playingTime(SdlMediaDevice& device, const std::string& path) {
  const int channel = device.createChannel();
  device.open(channel, path);
  std::vector<double> times;
  for (int trial = 0; trial < 10; ++trial) {
    const auto start = SteadyClock::now();
    device.play(channel);
    while (device.isPlaying(channel)) std::this_thread::sleep_for(100us);
    times.push_back(msSince(start, SteadyClock::now()));
  }
  printRow("1000 ms prompt: play until isPlaying is false", times, "");
  device.close(channel);
}

double timedOpen(SdlMediaDevice& device, int channel, const std::string& path) {
  const auto start = SteadyClock::now();
  device.open(channel, path);
  return msSince(start, SteadyClock::now());
}

// Decoding: each run first moves the file's time on, so the cache decodes anew.
void decoding(SdlMediaDevice& device, const std::string& path, const std::string& diskPath, const char* what, int runs) {
  const int channel = device.createChannel();
  std::vector<double> fresh, cached;
  for (int run = 0; run < runs; ++run) {
    fs::last_write_time(diskPath, fs::last_write_time(diskPath) + 1s);
    fresh.push_back(timedOpen(device, channel, path));
    cached.push_back(timedOpen(device, channel, path));
  }
  char row[96];
  std::snprintf(row, sizeof row, "open %s, not cached (decodes it, a long one only its start)", what);
  printRow(row, fresh, "");
  std::snprintf(row, sizeof row, "reopen %s (cached)", what);
  printRow(row, cached, "");
  device.close(channel);
}

// A long recording, as the help may be: the time from open+play to its first
// mixed sample, at the first opening and the next, and what decoding it whole
// in one call costs.
// heardBefore keeps what the cache holds: a recording heard at the recordings'
// own rate, then opened at a new speed, is stretched from the cached sound.
void longRecording(SdlMediaDevice& device, const std::string& path, const std::string& diskPath, const char* what,
                   double rate, bool heardBefore = false) {
  device.setRate(rate);
  const int channel = device.createChannel();
  if (!heardBefore) fs::last_write_time(diskPath, fs::last_write_time(diskPath) + 1s);  // not cached
  for (const char* opening : {"first opening", "next opening"}) {
    watch.echoAtNs.store(0);
    watch.armed.store(true);
    const auto start = SteadyClock::now();
    device.open(channel, path);
    device.play(channel);
    const auto returned = SteadyClock::now();
    while (watch.echoAtNs.load() == 0 && SteadyClock::now() < start + 5s) std::this_thread::sleep_for(100us);
    watch.armed.store(false);
    const double startNs = std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    char row[128];
    std::snprintf(row, sizeof row, "%s at %.1fx%s, %s: open+play to first sample", what, rate,
                  heardBefore ? " (heard at 1.0x)" : "", opening);
    printRow(row, {(watch.echoAtNs.load() - startNs) / 1e6}, "aim < 50");
    std::snprintf(row, sizeof row, "%s at %.1fx%s, %s: the open+play call", what, rate,
                  heardBefore ? " (heard at 1.0x)" : "", opening);
    printRow(row, {msSince(start, returned)}, "");
    device.close(channel);
  }
  device.setRate(1.0);
}

// A new speed while a recording sounds, 1 s in: what the call costs, the rest
// made from where the mixing is (the old sound goes on meanwhile, so the cost is
// the key's wait, not a gap).
void rateChange(SdlMediaDevice& device, const std::string& path, const char* what, double from, double to) {
  const int channel = device.createChannel();
  std::vector<double> calls;
  for (int run = 0; run < 5; ++run) {
    device.setRate(from);
    device.open(channel, path);
    device.play(channel);
    sleepMs(1000);
    device.setRate(to);
    const auto start = SteadyClock::now();
    device.changeRate(channel, to);
    calls.push_back(msSince(start, SteadyClock::now()));
    device.close(channel);
  }
  device.setRate(1.0);
  char row[128];
  std::snprintf(row, sizeof row, "%s, %.1fx to %.1fx while it sounds: the call", what, from, to);
  printRow(row, calls, "aim < 50");
}

void wholeDecode(const std::string& diskPath, const char* what) {
  const auto start = SteadyClock::now();
  Mix_Chunk* chunk = Mix_LoadWAV(diskPath.c_str());
  const double ms = msSince(start, SteadyClock::now());
  if (chunk) Mix_FreeChunk(chunk);
  char row[128];
  std::snprintf(row, sizeof row, "%s decoded whole in one call, for comparison", what);
  printRow(row, {ms}, "");
}

// minutes of a loud speech-like tone, 22.05 kHz mono at 64 kbit/s like the library's prompts.
bool encodeLongMp3(const std::string& mp3, int minutes) {
  const std::string command = std::string(VOZINDA_LAME) + " --quiet -r -s 22.05 -m m --bitwidth 16 -b 64 - '" + mp3 + "'";
  std::FILE* lame = popen(command.c_str(), "w");
  if (!lame) return false;
  const int rate = 22050;
  std::vector<std::int16_t> second(rate);
  for (int s = 0; s < minutes * 60; ++s) {
    for (int f = 0; f < rate; ++f)
      second[f] = static_cast<std::int16_t>(12000 * std::sin((s * rate + f) * 2 * M_PI * (200 + f % 5512 / 20.0) / rate));
    std::fwrite(second.data(), sizeof(std::int16_t), second.size(), lame);
  }
  return pclose(lame) == 0;
}

bool encodeMp3(const std::string& wav, const std::string& mp3) {
  const std::string command = std::string(VOZINDA_LAME) + " --quiet -b 128 '" + wav + "' '" + mp3 + "'";
  return std::system(command.c_str()) == 0;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/vozinda-audio-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path folder = pattern;
  fs::current_path(folder);

  const int rate = 44100;
  writeWav("letter.wav", rate, 2, framesFor(rate, 400), [](int) { return std::int16_t{2000}; });
  // The echo opens with a few frames no other sound here has.
  writeWav("echo.wav", rate, 2, framesFor(rate, 150), [](int f) { return std::int16_t(f < 32 ? -12000 : 1000); });
  std::vector<Prompt> firsts;
  for (int i = 0; i < 16; ++i) {
    const std::string name = "first" + std::to_string(i) + ".wav";
    firsts.push_back({".\\" + name, framesFor(rate, 100) + 32 * i});
    writeWav(name, rate, 2, firsts.back().frames, [](int) { return std::int16_t{5000}; });
  }
  writeWav("second.wav", rate, 2, framesFor(rate, 100), [](int) { return std::int16_t{-5000}; });
  writeWav("second1.wav", rate, 2, rate, [](int) { return std::int16_t{100}; });
  writeWav("prompt.wav", rate, 2, framesFor(rate, 800), [rate](int f) {
    return static_cast<std::int16_t>(9000 * std::sin(f * 2 * M_PI * (300 + f % 4410 / 20.0) / rate));
  });
  writeWav("long.wav", rate, 2, framesFor(rate, 300 * 1000), [rate](int f) {
    return static_cast<std::int16_t>(9000 * std::sin(f * 2 * M_PI * (200 + f % 88200 / 100.0) / rate) +
                                     (static_cast<int>(std::int64_t{f} * 7919 % 2001) - 1000));
  });
  const bool mp3s = encodeMp3("prompt.wav", "prompt.mp3") && encodeMp3("long.wav", "long.mp3");
  // Character prompts as the library has them: a loud 0.4 s MP3 each, 40 per rate.
  std::vector<std::string> echoMp3s;
  writeWav("char.wav", rate, 2, framesFor(rate, 400),
           [rate](int f) { return static_cast<std::int16_t>(12000 * std::sin(f * 2 * M_PI * 440 / rate)); });
  for (int i = 0; i < 80 && mp3s; ++i) {
    const std::string name = "char" + std::to_string(i) + ".mp3";
    if (!encodeMp3("char.wav", name)) break;
    echoMp3s.push_back(".\\" + name);
  }
  if (echoMp3s.size() < 80) echoMp3s.clear();
  const bool longs = mp3s && encodeLongMp3("help3.mp3", 3) && encodeLongMp3("help30.mp3", 30);

  // The key echo at each buffer size, fixed.
  for (int frames : kBufferSizes) {
    SdlMediaDevice device(SdlMediaDevice::kDefaultCacheBytes, BufferChoice{frames, true});
    const char* driver = SDL_GetCurrentAudioDriver();
    std::printf("output: %s%s, %d Hz, %d-frame buffers (%.2f ms)\n", driver ? driver : "?",
                device.usedSilentOutput() ? " (silent)" : "", device.frequency(), device.bufferFrames(),
                1000.0 * device.bufferFrames() / device.frequency());
    Mix_SetPostMix(hook, nullptr);
    keyEcho(device, ".\\letter.wav", {".\\echo.wav"}, 1.0, false);
    Mix_SetPostMix(nullptr, nullptr);
  }
  {
    SdlMediaDevice device;
    std::printf("the program's own choice:\n");
    const char* driver = SDL_GetCurrentAudioDriver();
    std::printf("output: %s%s, %d Hz, %d channels, %d-frame buffers (%.2f ms)\n", driver ? driver : "?",
                device.usedSilentOutput() ? " (silent)" : "", device.frequency(), device.outputChannels(),
                device.bufferFrames(), 1000.0 * device.bufferFrames() / device.frequency());
    std::printf("%-58s %4s  %7s %7s %7s %7s   (ms)\n", "", "n", "min", "median", "p95", "max");
    Mix_SetPostMix(hook, nullptr);
    keyEcho(device, ".\\letter.wav", {".\\echo.wav"}, 1.0, false);
    keyEcho(device, ".\\letter.wav", {".\\echo.wav"}, 2.0, false);
    if (!echoMp3s.empty()) {
      keyEcho(device, ".\\letter.wav", {echoMp3s.begin(), echoMp3s.begin() + 40}, 1.0, true);
      keyEcho(device, ".\\letter.wav", {echoMp3s.begin() + 40, echoMp3s.end()}, 2.0, true);
    }
    chained(device, firsts, ".\\second.wav", Chain::Poll, 0, 0, "polling isPlaying", "aim < 15");
    chained(device, firsts, ".\\second.wav", Chain::PlayPrompt, 0, 0, "PlayPrompt at once", "");
    chained(device, firsts, ".\\second.wav", Chain::PlayPrompt, 20, 80, "PlayPrompt 20-80 ms in", "");
    Mix_SetPostMix(nullptr, nullptr);
    playingTime(device, ".\\second1.wav");
    stretchCost();
    if (mp3s) {
      decoding(device, ".\\prompt.mp3", "prompt.mp3", "0.8 s MP3 prompt", 20);
      decoding(device, ".\\long.mp3", "long.mp3", "5-minute MP3", 3);
    }
    if (longs) {
      Mix_SetPostMix(hook, nullptr);
      longRecording(device, ".\\help3.mp3", "help3.mp3", "3-minute help MP3 (fits the cache)", 1.0);
      longRecording(device, ".\\help3.mp3", "help3.mp3", "3-minute help MP3", 0.5, true);
      longRecording(device, ".\\help3.mp3", "help3.mp3", "3-minute help MP3", 3.0, true);
      longRecording(device, ".\\help30.mp3", "help30.mp3", "30-minute help MP3", 1.0);
      longRecording(device, ".\\help30.mp3", "help30.mp3", "30-minute help MP3", 2.0);
      Mix_SetPostMix(nullptr, nullptr);
      wholeDecode("help30.mp3", "30-minute help MP3");
      rateChange(device, ".\\help3.mp3", "3-minute help MP3", 1.0, 0.5);
      rateChange(device, ".\\help3.mp3", "3-minute help MP3", 1.0, 3.0);
      rateChange(device, ".\\help3.mp3", "3-minute help MP3", 2.0, 1.0);
      rateChange(device, ".\\help30.mp3", "30-minute help MP3", 1.0, 0.5);
      rateChange(device, ".\\long.wav", "5-minute WAV (decoded whole)", 1.0, 0.5);
      rateChange(device, ".\\long.wav", "5-minute WAV (decoded whole)", 0.5, 1.0);
    } else {
      std::printf("lame failed: no MP3 figures\n");
    }
  }
  // Ten minutes each unless VOZINDA_SOAK_MINUTES says otherwise (0 leaves the soak out).
  const char* soakMinutes = std::getenv("VOZINDA_SOAK_MINUTES");
  const double minutes = soakMinutes ? std::atof(soakMinutes) : 10.0;
  if (minutes > 0) {
    soak(firsts, minutes, false);
    soak(firsts, minutes, true);
  }
  fs::current_path("/");
  fs::remove_all(folder);
  return 0;
}
