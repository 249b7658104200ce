/*
 * Orders handler runs and stops on one rising counter, so whether a prompt is still wanted comes
 * down to comparing numbers. Each run pushes its start onto a stack, a stop records a later number
 * and silences the device, and a query compares the innermost start with it. Rate and volume
 * changes go to the same device, and the stepwise ones also notify onChanged.
 */
#include "SpeechControl.h"

#include <cmath>

SpeechControl::SpeechControl(MediaDevice& media) : media_(media) {}

SpeechControl::Chain::Chain(SpeechControl& control, std::uint64_t timestamp) : control_(control) {
  std::uint64_t start = ++control.epoch_;
  // An event pressed before the last stop but dispatched after it (input held back
  // while handlers waited, however long) counts as begun before the stop. Input
  // timestamps are 32-bit milliseconds that wrap: their difference, read as signed, orders them.
  if (timestamp != 0 && control.stopTimestamp_ != 0) {
    const auto before = static_cast<std::int32_t>(static_cast<std::uint32_t>(control.stopTimestamp_) -
                                                  static_cast<std::uint32_t>(timestamp));
    // One below the stop's number makes Dropped() true for this chain from its first prompt.
    if (before > 0) start = control.stopEpoch_ - 1;
  }
  control.chains_.push_back({start, timestamp, ++control.runs_});
}

// Keeps the old start, so a stop made since then still drops it. With timestamp 0, a Stop() from
// this chain leaves stopTimestamp_ unchanged.
SpeechControl::Chain::Chain(SpeechControl& control, Resumed chain) : control_(control) {
  control.chains_.push_back({chain.start, 0, chain.run});
}

// Removes the last entry, whichever it is, so chains must end in reverse order of their beginning.
SpeechControl::Chain::~Chain() { control_.chains_.pop_back(); }

void SpeechControl::Stop() {
  // Exceeds the start of every running chain, including the one calling Stop().
  stopEpoch_ = ++epoch_;
  if (!chains_.empty() && chains_.back().timestamp != 0) stopTimestamp_ = chains_.back().timestamp;
  media_.stopAll();
}

bool SpeechControl::Dropped(std::uint64_t mark) const {
  if (chains_.empty()) return false;
  const std::uint64_t start = chains_.back().start;
  return start < stopEpoch_ || start < mark;
}

bool SpeechControl::Faster() {
  if (rateStep_ + 1 >= static_cast<int>(kRates.size())) return false;
  ++rateStep_;
  Apply();
  return true;
}

bool SpeechControl::Slower() {
  if (rateStep_ == 0) return false;
  --rateStep_;
  Apply();
  return true;
}

bool SpeechControl::Louder() {
  if (volume_ >= 100) return false;
  volume_ += kVolumeStepPercent;
  Apply();
  return true;
}

bool SpeechControl::Softer() {
  if (volume_ <= kVolumeStepPercent) return false;
  volume_ -= kVolumeStepPercent;
  Apply();
  return true;
}

void SpeechControl::SetRate(double rate) {
  rateStep_ = kNormalRateStep;
  if (std::isfinite(rate) && rate >= kRates.front() && rate <= kRates.back()) {
    // The strict comparison keeps the current step on a tie; 1.1 gives 1.0.
    for (int step = 0; step < static_cast<int>(kRates.size()); ++step)
      if (std::abs(kRates[step] - rate) < std::abs(kRates[rateStep_] - rate)) rateStep_ = step;
  }
  media_.setRate(Rate());
}

void SpeechControl::SetVolume(int percent) {
  volume_ = 100;
  if (percent >= kVolumeStepPercent && percent <= 100)
    volume_ = (percent + kVolumeStepPercent / 2) / kVolumeStepPercent * kVolumeStepPercent;
  media_.setVolume(AmplitudePercent(volume_));
}

int SpeechControl::AmplitudePercent(int volumePercent) {
  const double stepsDown = (100 - volumePercent) / static_cast<double>(kVolumeStepPercent);
  // At 50 percent, five steps make 15 dB down, an amplitude of 18.
  return static_cast<int>(std::lround(100.0 * std::pow(10.0, -stepsDown * kVolumeStepDb / 20.0)));
}

void SpeechControl::Apply() {
  media_.setRate(Rate());
  media_.setVolume(AmplitudePercent(volume_));
  if (onChanged) onChanged();
}

std::string SpokenRate(double rate) {
  // Hundredths, without trailing zeros, a comma before the fraction: 0,5 1 1,25 3.
  const long hundredths = std::lround(rate * 100);
  std::string text = "Velocidade " + std::to_string(hundredths / 100);
  if (long fraction = hundredths % 100; fraction != 0) {
    text += ',';
    text += static_cast<char>('0' + fraction / 10);
    // 0.5 gives 50 hundredths, said as 0,5.
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

std::string SpokenVolume(int percent) { return "Volume " + std::to_string(percent) + " por cento"; }
