/*
 * Feeds 16-bit sound to SoundTouch as floats and turns what comes back into 16-bit samples again.
 * Put hands over a piece and drains what is ready through Receive; Finish flushes the rest and
 * corrects the length to what OutputFrames gives. The two running counts are in frames, not
 * samples, and are never reset, so one object serves one sound: Put as often as needed, then
 * Finish once.
 */
#include "TimeStretch.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cmath>

TimeStretcher::TimeStretcher(int sampleRate, int channels, double tempo, double pitch)
    : touch_(std::make_unique<soundtouch::SoundTouch>()), channels_(channels), tempo_(tempo) {
  touch_->setSampleRate(static_cast<unsigned>(sampleRate));
  touch_->setChannels(static_cast<unsigned>(channels));
  touch_->setTempo(tempo);
  touch_->setPitch(pitch);
  // Short sequences suit speech: syllables keep their shape at high tempos.
  touch_->setSetting(SETTING_SEQUENCE_MS, 40);
  touch_->setSetting(SETTING_SEEKWINDOW_MS, 15);
  touch_->setSetting(SETTING_OVERLAP_MS, 8);
}

// Defined here because the header only forward-declares SoundTouch, and unique_ptr needs the
// complete type to delete it.
TimeStretcher::~TimeStretcher() = default;

std::size_t TimeStretcher::OutputFrames(std::size_t inputFrames, double tempo) {
  // 1000 frames at tempo 1.5 give 666.67, so 667. The tempo must be above zero.
  return static_cast<std::size_t>(std::llround(static_cast<double>(inputFrames) / tempo));
}

void TimeStretcher::Put(const std::int16_t* samples, std::size_t frames, std::vector<std::int16_t>& out) {
  constexpr std::size_t kPiece = 4096;
  for (std::size_t done = 0; done < frames; done += kPiece) {
    const std::size_t count = std::min(kPiece, frames - done);
    buffer_.resize(count * channels_);
    const std::int16_t* from = samples + done * channels_;
    for (std::size_t i = 0; i < buffer_.size(); ++i) buffer_[i] = from[i] * (1.0f / 32768.0f);
    touch_->putSamples(buffer_.data(), static_cast<unsigned>(count));
    inputFrames_ += count;
    Receive(out);
  }
}

void TimeStretcher::Finish(std::vector<std::int16_t>& out) {
  touch_->flush();
  Receive(out);
  // The flush pushes silence through to get the last samples out: keep exactly
  // the stretched length, padding with silence in the rare case it fell short.
  const std::size_t wanted = OutputFrames(inputFrames_, tempo_);
  if (outputFrames_ > wanted) {
    // Only frames still in out can be taken back; a caller that passed earlier Put calls another
    // vector has those frames already.
    const std::size_t surplus = std::min(outputFrames_ - wanted, out.size() / channels_);
    out.resize(out.size() - surplus * channels_);
    outputFrames_ -= surplus;
  } else if (outputFrames_ < wanted) {
    out.insert(out.end(), (wanted - outputFrames_) * channels_, 0);
    outputFrames_ = wanted;
  }
}

void TimeStretcher::Receive(std::vector<std::int16_t>& out) {
  for (;;) {
    // Put may have left the shared buffer shorter than the 4096 frames asked for here.
    buffer_.resize(4096 * channels_);
    const unsigned got = touch_->receiveSamples(buffer_.data(), 4096);
    if (got == 0) return;
    for (std::size_t i = 0; i < std::size_t{got} * channels_; ++i) {
      // Full scale 1.0 becomes 32768, one more than 16 bits hold, so the value is limited before
      // the cast.
      const float value = std::clamp(buffer_[i] * 32768.0f, -32768.0f, 32767.0f);
      out.push_back(static_cast<std::int16_t>(std::lrint(value)));
    }
    outputFrames_ += got;
  }
}

std::vector<std::int16_t> Stretch(const std::int16_t* samples, std::size_t frames, int sampleRate, int channels,
                                  double tempo, double pitch) {
  std::vector<std::int16_t> out;
  out.reserve((TimeStretcher::OutputFrames(frames, tempo) + 8192) * channels);
  TimeStretcher stretcher(sampleRate, channels, tempo, pitch);
  stretcher.Put(samples, frames, out);
  stretcher.Finish(out);
  return out;
}
