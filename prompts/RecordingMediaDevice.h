#pragma once
// A media device that passes everything to another one and writes one line per
// prompt started to a record file: the milliseconds since the record began,
// the channel and the path (a pitched one with its pitch before it). The end-to-end tests read it to hear what the real
// program played; the program makes one only when asked (VOZINDA_PROMPT_RECORD).
#include <chrono>
#include <cstdio>
#include <string>

#include "ForwardingMediaDevice.h"

class RecordingMediaDevice : public ForwardingMediaDevice {
 public:
  // Throws MediaError when the record file cannot be written.
  RecordingMediaDevice(MediaDevice& device, const std::string& recordPath);
  ~RecordingMediaDevice() override;
  RecordingMediaDevice(const RecordingMediaDevice&) = delete;
  RecordingMediaDevice& operator=(const RecordingMediaDevice&) = delete;

  void open(int channel, const std::string& path) override;
  // Recorded as "pitch=1.30:" and the path, so the file's name still ends the line.
  void openPitched(int channel, const std::string& path, double pitch) override;
  void openSamples(int channel, const std::string& name, const std::vector<std::int16_t>& samples,
                   int sampleRate) override;
  void play(int channel) override;

 private:
  void Write(const std::string& line);

  std::FILE* record_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::string opened_[64];  // the path last opened on each channel (channels are few)
};
