#pragma once
// The user's hold on speech, program-wide: the stop (every player silenced and
// every prompt asked for before it dropped), and the speech rate and volume of
// every player. It tracks the chains of prompts by the handler run (one
// dispatched event) they belong to; it plays nothing and knows no screen. No Qt.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MediaDevice.h"

class SpeechControl {
 public:
  static constexpr std::array<double, 10> kRates{0.5, 0.65, 0.8, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
  static constexpr int kNormalRateStep = 3;
  // The volume is a scale of ten steps, 10 to 100 percent; each step is the same
  // loudness change, kVolumeStepDb, so 10 percent sounds 27 dB below 100.
  static constexpr int kVolumeStepPercent = 10;
  static constexpr double kVolumeStepDb = 3.0;
  // The amplitude the device plays a volume of the scale at, in percent (rounded).
  static int AmplitudePercent(int volumePercent);

  explicit SpeechControl(MediaDevice& media);

  // One handler run, from the dispatch of its event to its end: the prompts it
  // asks for belong to it, also those of the screens it opens. Chains nest as
  // the handlers do. timestamp: the input event's time in ms (0 for none).
  class Chain {
   public:
    explicit Chain(SpeechControl& control, std::uint64_t timestamp = 0);
    // Goes on with a chain that has returned (its handler queued more to say):
    // dropped as that chain would be.
    struct Resumed {
      std::uint64_t start;
      std::uint64_t run;
    };
    Chain(SpeechControl& control, Resumed chain);
    ~Chain();
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

   private:
    SpeechControl& control_;
  };

  // Silences every player now and drops every chain begun before this moment.
  // Input pressed before the stop (by its timestamp) and handled after it is
  // handled without its prompts.
  void Stop();
  // A mark in the order of events, e.g. a screen's closing: chains begun before it
  // can be told apart from those begun after.
  std::uint64_t Mark() { return ++epoch_; }
  // True when the innermost running chain began before the last stop or before
  // the given mark. Outside any chain nothing is dropped.
  bool Dropped(std::uint64_t mark = 0) const;
  // Tells the handler runs apart: the innermost running chain's number, unique
  // to it (0 outside any chain).
  std::uint64_t CurrentRun() const { return chains_.empty() ? 0 : chains_.back().run; }
  // The innermost running chain, for work it leaves to be done later (Chain::Resumed);
  // outside any chain, a fresh one.
  Chain::Resumed Current() {
    if (chains_.empty()) return {++epoch_, ++runs_};
    return {chains_.back().start, chains_.back().run};
  }

  // Speech rate (a factor of the recordings' own rate) and volume (percent of the scale).
  double Rate() const { return kRates[rateStep_]; }
  int VolumePercent() const { return volume_; }
  // Each returns false, changing nothing, when the setting is at its end already.
  bool Faster();
  bool Slower();
  bool Louder();
  bool Softer();
  // Settings read back from the user's configuration: a value off the scale gives
  // the default, one between steps the nearest step.
  void SetRate(double rate);
  void SetVolume(int percent);
  // Called after every change of rate or volume (the program keeps them).
  std::function<void()> onChanged;

 private:
  struct Running {
    std::uint64_t start;
    std::uint64_t timestamp;
    std::uint64_t run;
  };
  void Apply();

  MediaDevice& media_;
  std::uint64_t epoch_ = 0;
  std::uint64_t stopEpoch_ = 0;
  std::uint64_t stopTimestamp_ = 0;
  std::uint64_t runs_ = 0;
  std::vector<Running> chains_;
  int rateStep_ = kNormalRateStep;
  int volume_ = 100;
};

// The settings as said to the user: "Velocidade 1,5", "Volume 60 por cento".
std::string SpokenRate(double rate);
std::string SpokenVolume(int percent);
