#pragma once
// Watches the mixer's output through its post-mix hook: the loudest sample of
// each mixed buffer, numbered from 1, and on request the first channel's
// samples. Create it after the device; one at a time.
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

class MixProbe {
 public:
  MixProbe() { Mix_SetPostMix(&MixProbe::hook, this); }
  ~MixProbe() { Mix_SetPostMix(nullptr, nullptr); }
  MixProbe(const MixProbe&) = delete;
  MixProbe& operator=(const MixProbe&) = delete;

  // Buffers mixed so far.
  int buffers() const { return count_.load(); }

  // The loudest sample of the buffers mixed after buffer number `after`.
  int peakAfter(int after) const {
    int peak = 0;
    for (int i = after + 1; i <= count_.load(); ++i) peak = std::max(peak, peaks_[i % kRing].load());
    return peak;
  }

  // Buffers after buffer number `after` holding any sound.
  int soundingAfter(int after) const {
    int sounding = 0;
    for (int i = after + 1; i <= count_.load(); ++i) sounding += peaks_[i % kRing].load() > 0;
    return sounding;
  }

  // Keeps the first output channel's samples from now on, up to `frames` of them.
  void startCapture(std::size_t frames) {
    capturing_.store(false);
    capture_.assign(frames, 0);
    captured_.store(0);
    capturing_.store(true);
  }
  std::vector<std::int16_t> captured() const {
    return {capture_.begin(), capture_.begin() + static_cast<std::ptrdiff_t>(captured_.load())};
  }

  // Waits until `more` buffers past now have been mixed; false on time-out.
  bool waitBuffers(int more, std::chrono::milliseconds timeout = std::chrono::milliseconds(1000)) const {
    const int target = buffers() + more;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (buffers() < target) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

 private:
  static constexpr int kRing = 4096;

  static void hook(void* self, Uint8* stream, int len) {
    auto& probe = *static_cast<MixProbe*>(self);
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    int peak = 0;
    for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    if (probe.capturing_.load()) {
      std::size_t at = probe.captured_.load();
      for (int i = 0; i < len / 2 && at < probe.capture_.size(); i += 2) probe.capture_[at++] = samples[i];
      probe.captured_.store(at);
    }
    const int number = probe.count_.load() + 1;
    probe.peaks_[number % kRing].store(peak);
    probe.count_.store(number);
  }

  std::array<std::atomic<int>, kRing> peaks_{};
  std::atomic<int> count_{0};
  std::vector<std::int16_t> capture_;
  std::atomic<std::size_t> captured_{0};
  std::atomic<bool> capturing_{false};
};
