#pragma once
// Changes the tempo of 16-bit interleaved sound without changing its pitch, or
// the pitch without changing its tempo, or both, in memory, piece by piece or
// whole. It reads no file and plays nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

class TimeStretcher {
 public:
  // tempo: 2.0 plays in half the time, 0.5 in twice the time. pitch: 1.3 sounds
  // 30 % higher (about 4.5 semitones) in the same time.
  TimeStretcher(int sampleRate, int channels, double tempo, double pitch = 1.0);
  ~TimeStretcher();
  TimeStretcher(const TimeStretcher&) = delete;
  TimeStretcher& operator=(const TimeStretcher&) = delete;

  // Feeds frames of sound and appends to out the frames ready so far.
  void Put(const std::int16_t* samples, std::size_t frames, std::vector<std::int16_t>& out);
  // Ends the input and appends the rest: out then holds exactly the input's
  // length divided by the tempo (rounded), so waits computed from it stay exact.
  void Finish(std::vector<std::int16_t>& out);

  // Frames the whole output will have for this many input frames.
  static std::size_t OutputFrames(std::size_t inputFrames, double tempo);

 private:
  void Receive(std::vector<std::int16_t>& out);

  std::unique_ptr<soundtouch::SoundTouch> touch_;
  int channels_;
  double tempo_;
  std::size_t inputFrames_ = 0;
  std::size_t outputFrames_ = 0;
  std::vector<float> buffer_;
};

// The whole sound at another tempo (and pitch).
std::vector<std::int16_t> Stretch(const std::int16_t* samples, std::size_t frames, int sampleRate, int channels,
                                  double tempo, double pitch = 1.0);
