#pragma once
// Watches the mixer's output through its post-mix hook: the loudest sample of
// each mixed buffer, numbered from 1. Create it after the device; one at a time.
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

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
    const int number = probe.count_.load() + 1;
    probe.peaks_[number % kRing].store(peak);
    probe.count_.store(number);
  }

  std::array<std::atomic<int>, kRing> peaks_{};
  std::atomic<int> count_{0};
};
