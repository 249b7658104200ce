/*
 * Estimates from call times when the queued sound ends, reports a call that comes too late, and
 * counts such reports in windows of a minute. The size functions search kBufferSizes, which must
 * stay in ascending order for NextBufferSize.
 */
#include "Underruns.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

bool UnderrunDetector::Mixed(double now) {
  if (!started_) {
    started_ = true;
    queuedUntil_ = now + buffer_;
    return false;
  }
  // A quarter of a buffer of lateness is the timer's jitter, not silence.
  const bool late = now > queuedUntil_ + buffer_ / 4;
  // After a late call the estimate restarts from now. With 10 ms buffers, sound queued until 20 ms
  // and a call at 12 ms, it moves to 30 ms, under the cap of 32.
  queuedUntil_ = std::min(std::max(queuedUntil_, now) + buffer_, now + 2 * buffer_);
  return late;
}

bool BufferGrowth::Note(std::uint64_t totalUnderruns, double now) {
  if (!started_ || now - windowStart_ >= 60) {
    started_ = true;
    windowStart_ = now;
    windowBase_ = totalUnderruns;
    return false;
  }
  if (totalUnderruns - windowBase_ < kUnderrunsPerMinute) return false;
  windowStart_ = now;
  windowBase_ = totalUnderruns;
  return true;
}

int NextBufferSize(int frames) {
  for (int size : kBufferSizes)
    if (size > frames) return size;
  return kBufferSizes[std::size(kBufferSizes) - 1];
}

int KnownBufferSize(int frames) {
  return std::find(std::begin(kBufferSizes), std::end(kBufferSizes), frames) != std::end(kBufferSizes) ? frames : 0;
}

int BufferSizeFrom(const char* text) {
  if (text == nullptr) return 0;
  for (int size : kBufferSizes)
    if (std::strcmp(text, std::to_string(size).c_str()) == 0) return size;
  return 0;
}
