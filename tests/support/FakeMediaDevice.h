#pragma once
// A sound device that plays nothing: it records which file each channel
// opened and when, and reports lengths from a table, on the test's clock.
// A file must exist on disk to open, as with the real device.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FakeClock.h"
#include "MediaDevice.h"

class FakeMediaDevice : public MediaDevice {
 public:
  struct Play {
    int channel;
    std::string file;    // the file name without its folder, or the text of synthesised speech
    std::string path;    // the path as opened
    std::uint32_t start;
    std::optional<std::uint32_t> cutAt;  // when another open on the channel (or a stop) silenced it early
    double rate = 1.0;   // the speech rate it was opened at
    int volume = 100;    // the volume when it started
    double pitch = 1.0;  // 1.0, or the factor it was opened at with openPitched
    // Each change of the rate while it sounded: when, and to what.
    std::vector<std::pair<std::uint32_t, double>> rateChanges;
  };

  explicit FakeMediaDevice(FakeClock& clock) : clock_(clock) {}

  // Length of a file by its name at the recordings' own rate; others last
  // defaultLengthMs. A file opened at another rate lasts length / rate.
  void SetLength(const std::string& fileName, std::uint32_t ms) { lengths_[fileName] = ms; }
  std::uint32_t defaultLengthMs = 1000;

  int createChannel() override;
  void open(int channel, const std::string& path) override;
  // Plays like open, with the pitch recorded in the play.
  void openPitched(int channel, const std::string& path, double pitch) override;
  // Speech plays like a file named by its text, lasting as long as its samples.
  void openSamples(int channel, const std::string& name, const std::vector<std::int16_t>& samples,
                   int sampleRate) override;
  void close(int channel) override;
  void play(int channel) override;
  bool isPlaying(int channel) const override;
  std::uint32_t lengthMs(int channel) const override;
  std::uint32_t positionMs(int channel) const override;
  void stopAll() override;
  void setRate(double rate) override { rate_ = rate; }
  // A file's rest lasts as long as at the new rate; speech keeps its length.
  void changeRate(int channel, double rate) override;
  void setVolume(int percent) override { volume_ = percent; }
  double rate() const { return rate_; }
  int volume() const { return volume_; }

  const std::vector<Play>& plays() const { return plays_; }
  // File names played on one channel, in order.
  std::vector<std::string> FilesOn(int channel) const;
  std::vector<std::string> AllFiles() const;
  void ClearHistory() { plays_.clear(); }

 private:
  struct Channel {
    std::optional<std::string> path;
    bool speech = false;
    std::uint32_t length = 0;
    double rate = 1.0;
    double pitch = 1.0;
    std::optional<std::uint32_t> started;
    bool halted = false;
    int playIndex = -1;
  };
  FakeClock& clock_;
  std::map<std::string, std::uint32_t> lengths_;
  std::vector<Channel> channels_;
  std::vector<Play> plays_;
  double rate_ = 1.0;
  int volume_ = 100;
};
