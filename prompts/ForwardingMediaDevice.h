#pragma once
// A media device that passes every call to another one: the base of devices
// that watch what is played (the prompt record, benchmarks) and override only
// the calls they watch. It plays nothing itself.
#include "MediaDevice.h"

class ForwardingMediaDevice : public MediaDevice {
 public:
  explicit ForwardingMediaDevice(MediaDevice& device) : device_(device) {}

  int createChannel() override { return device_.createChannel(); }
  void open(int channel, const std::string& path) override { device_.open(channel, path); }
  void openPitched(int channel, const std::string& path, double pitch) override {
    device_.openPitched(channel, path, pitch);
  }
  void openSamples(int channel, const std::string& name, const std::vector<std::int16_t>& samples,
                   int sampleRate) override {
    device_.openSamples(channel, name, samples, sampleRate);
  }
  void close(int channel) override { device_.close(channel); }
  void play(int channel) override { device_.play(channel); }
  bool isPlaying(int channel) const override { return device_.isPlaying(channel); }
  std::uint32_t lengthMs(int channel) const override { return device_.lengthMs(channel); }
  std::uint32_t positionMs(int channel) const override { return device_.positionMs(channel); }
  void stopAll() override { device_.stopAll(); }
  void setRate(double rate) override { device_.setRate(rate); }
  void changeRate(int channel, double rate) override { device_.changeRate(channel, rate); }
  void setVolume(int percent) override { device_.setVolume(percent); }

 protected:
  MediaDevice& device_;
};
