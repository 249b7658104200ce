#pragma once
// Tells from the times the mixer is called whether the sound output ran dry
// (an underrun, heard as a crackle), and when the output should move to a larger
// buffer. Plain arithmetic on times in seconds: it reads no clock and opens nothing.
#include <cstdint>

class UnderrunDetector {
 public:
  explicit UnderrunDetector(double bufferSeconds) : buffer_(bufferSeconds) {}

  // One mixer call at this time, handing one more buffer to the output. True
  // when it came after the sound handed before had all been played: the output
  // went without. The output holds at most about two buffers, so what is
  // counted as queued never runs further ahead than that.
  bool Mixed(double now);

 private:
  double buffer_;
  bool started_ = false;
  double queuedUntil_ = 0;  // when the sound handed so far ends
};

class BufferGrowth {
 public:
  // This many underruns within one minute ask for the next larger buffer.
  static constexpr std::uint64_t kUnderrunsPerMinute = 3;

  // The underruns counted so far (a running total) at this time; true when the
  // output should grow. The count starts anew after a growth and each minute.
  bool Note(std::uint64_t totalUnderruns, double now);

 private:
  bool started_ = false;
  double windowStart_ = 0;
  std::uint64_t windowBase_ = 0;
};

// The buffer sizes the output uses, smallest first, and the one after frames
// (frames itself at the largest).
inline constexpr int kBufferSizes[] = {128, 256, 512};
int NextBufferSize(int frames);
// frames when it is one of those sizes, else 0.
int KnownBufferSize(int frames);
// The buffer size asked for by hand ("128", "256" or "512"), or 0 for none or an unknown one.
int BufferSizeFrom(const char* text);
