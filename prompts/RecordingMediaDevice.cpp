/*
 * Passes each call to the wrapped device first and notes it afterwards, so a call that throws
 * leaves no trace. Opening only keeps a label for the channel; play writes the line from it, so
 * playing a channel again repeats its label.
 */
#include "RecordingMediaDevice.h"

#include <cerrno>
#include <cstring>

// Appending keeps the lines of earlier runs, while the milliseconds count from zero for each
// object.
RecordingMediaDevice::RecordingMediaDevice(MediaDevice& device, const std::string& recordPath)
    : ForwardingMediaDevice(device), record_(std::fopen(recordPath.c_str(), "a")) {
  // A throwing constructor skips the destructor, so fclose never gets a null file.
  if (!record_) throw MediaError("Não foi possível gravar o registro \"" + recordPath + "\": " + std::strerror(errno));
}

RecordingMediaDevice::~RecordingMediaDevice() { std::fclose(record_); }

void RecordingMediaDevice::open(int channel, const std::string& path) {
  device_.open(channel, path);
  if (channel >= 0 && channel < 64) opened_[channel] = path;
}

void RecordingMediaDevice::openPitched(int channel, const std::string& path, double pitch) {
  device_.openPitched(channel, path, pitch);
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "pitch=%.2f:", pitch);
  if (channel >= 0 && channel < 64) opened_[channel] = prefix + path;
}

void RecordingMediaDevice::openSamples(int channel, const std::string& name, const std::vector<std::int16_t>& samples,
                                       int sampleRate) {
  device_.openSamples(channel, name, samples, sampleRate);
  // Speech is recorded by what it says, so a record line never looks like a file of the library.
  if (channel >= 0 && channel < 64) opened_[channel] = "speech:" + name;
}

void RecordingMediaDevice::play(int channel) {
  device_.play(channel);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
  // A channel outside 0 to 63 still plays, but is recorded as "?".
  const std::string path = channel >= 0 && channel < 64 ? opened_[channel] : std::string("?");
  // Gives "1520 3 x.mp3"; the path comes last, so spaces in it do not blur the fields.
  Write(std::to_string(ms.count()) + ' ' + std::to_string(channel) + ' ' + path);
}

void RecordingMediaDevice::Write(const std::string& line) {
  std::fputs(line.c_str(), record_);
  std::fputc('\n', record_);
  std::fflush(record_);  // the test reads it while the program runs
}
