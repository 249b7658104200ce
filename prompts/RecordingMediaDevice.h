#pragma once
// A media device that passes everything to another one and writes one line per
// prompt started to a record file: the milliseconds since the record began,
// the channel and the path. The end-to-end tests read it to hear what the real
// program played; the program makes one only when asked (VOZINDA_PROMPT_RECORD).
#include <chrono>
#include <cstdio>
#include <string>

#include "MediaDevice.h"

class RecordingMediaDevice : public MediaDevice {
 public:
  // Throws MediaError when the record file cannot be written.
  RecordingMediaDevice(MediaDevice& device, const std::string& recordPath);
  ~RecordingMediaDevice() override;
  RecordingMediaDevice(const RecordingMediaDevice&) = delete;
  RecordingMediaDevice& operator=(const RecordingMediaDevice&) = delete;

  int createChannel() override { return device_.createChannel(); }
  void open(int channel, const std::string& path) override;
  void openSamples(int channel, const std::string& name, const std::vector<std::int16_t>& samples,
                   int sampleRate) override;
  void close(int channel) override { device_.close(channel); }
  void play(int channel) override;
  bool isPlaying(int channel) const override { return device_.isPlaying(channel); }
  std::uint32_t lengthMs(int channel) const override { return device_.lengthMs(channel); }
  std::uint32_t positionMs(int channel) const override { return device_.positionMs(channel); }
  void stopAll() override { device_.stopAll(); }
  void setRate(double rate) override { device_.setRate(rate); }
  void setVolume(int percent) override { device_.setVolume(percent); }

 private:
  void Write(const std::string& line);

  MediaDevice& device_;
  std::FILE* record_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::string opened_[64];  // the path last opened on each channel (channels are few)
};
