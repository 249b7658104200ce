/*
 * Simulates playback as arithmetic on the test's clock. Opening a channel fixes how long its sound
 * lasts, play stamps the start time and appends a record to the history, and whether it still
 * sounds is worked out from the time elapsed. Nothing runs when a sound ends by itself; its record
 * just keeps an empty cutAt. A channel's playIndex ties it to its latest record, so that a later
 * close, replay, stop or rate change can update that record.
 */
#include "FakeMediaDevice.h"

#include <cmath>

namespace {
std::string BaseName(const std::string& path) {
  // Either separator ends the folder part: "Audio\Comandos\Main\erro.wav" gives "erro.wav".
  const auto slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

int FakeMediaDevice::createChannel() {
  channels_.emplace_back();
  return static_cast<int>(channels_.size()) - 1;
}

void FakeMediaDevice::open(int channel, const std::string& path) {
  // Closing comes before the existence check, so a failed open still silences the channel and
  // leaves it empty.
  close(channel);
  if (!fileExists(path)) throw MediaError("Arquivo não encontrado: \"" + path + "\"");
  auto& ch = channels_.at(channel);
  ch.path = path;
  const auto known = lengths_.find(BaseName(path));
  const std::uint32_t length = known == lengths_.end() ? defaultLengthMs : known->second;
  // The table holds lengths at rate 1.0: a 1000 ms file opened at rate 2.0 lasts 500 ms.
  ch.length = static_cast<std::uint32_t>(std::lround(length / rate_));
  ch.rate = rate_;
}

void FakeMediaDevice::openPitched(int channel, const std::string& path, double pitch) {
  open(channel, path);
  channels_.at(channel).pitch = pitch;
}

void FakeMediaDevice::openSamples(int channel, const std::string& name, const std::vector<std::int16_t>& samples,
                                  int sampleRate) {
  close(channel);
  if (sampleRate <= 0) throw MediaError("Taxa de amostragem inválida: " + name);
  auto& ch = channels_.at(channel);
  ch.path = name;
  ch.speech = true;
  // Multiplying before dividing keeps the fractions of a second: 500 samples at 1000 a second give
  // 500 ms, not 0. The device's rate is not applied to speech.
  ch.length = static_cast<std::uint32_t>(samples.size() * 1000 / static_cast<std::size_t>(sampleRate));
}

void FakeMediaDevice::close(int channel) {
  auto& ch = channels_.at(channel);
  // The cut is recorded before the reset, which clears the start time and playIndex needed for it.
  // A sound that had already run out gets no cutAt.
  if (ch.playIndex >= 0 && isPlaying(channel)) plays_[ch.playIndex].cutAt = clock_.Now();
  ch = Channel{};
}

void FakeMediaDevice::play(int channel) {
  auto& ch = channels_.at(channel);
  if (!ch.path) return;
  if (ch.playIndex >= 0 && isPlaying(channel)) plays_[ch.playIndex].cutAt = clock_.Now();
  // Playing again restarts from the beginning, with a new record; the earlier one was marked as
  // cut just above if it was still sounding.
  ch.started = clock_.Now();
  ch.halted = false;
  plays_.push_back({channel, ch.speech ? *ch.path : BaseName(*ch.path), *ch.path, clock_.Now(), std::nullopt, ch.rate, volume_, ch.pitch});
  ch.playIndex = static_cast<int>(plays_.size()) - 1;
}

bool FakeMediaDevice::isPlaying(int channel) const {
  const auto& ch = channels_.at(channel);
  // The end is exclusive: a 1000 ms sound started at 1000 still plays at 1999 and is over at 2000.
  return ch.path && ch.started && !ch.halted && clock_.Now() - *ch.started < ch.length;
}

void FakeMediaDevice::stopAll() {
  for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
    auto& ch = channels_[channel];
    if (ch.playIndex >= 0 && isPlaying(static_cast<int>(channel))) plays_[ch.playIndex].cutAt = clock_.Now();
    // A channel opened but not yet played is left alone, so it can still be played after the stop.
    if (ch.started) ch.halted = true;
  }
}

void FakeMediaDevice::changeRate(int channel, double rate) {
  auto& ch = channels_.at(channel);
  if (ch.speech || !isPlaying(channel) || rate <= 0) return;
  const std::uint32_t heard = clock_.Now() - *ch.started;
  // Only the part not yet heard is rescaled. With 400 of 1000 ms heard at rate 1.0, a change to
  // 2.0 turns the remaining 600 ms into 300, for a new length of 700. The isPlaying check above
  // guarantees that heard is below length, so the unsigned subtraction cannot wrap.
  ch.length = heard + static_cast<std::uint32_t>(std::lround((ch.length - heard) * ch.rate / rate));
  ch.rate = rate;
  plays_[ch.playIndex].rateChanges.push_back({clock_.Now(), rate});
}

std::uint32_t FakeMediaDevice::lengthMs(int channel) const { return channels_.at(channel).length; }

std::uint32_t FakeMediaDevice::positionMs(int channel) const {
  const auto& ch = channels_.at(channel);
  if (!ch.started) return 0;
  // A stopped sound reports its full length, as a finished one does, not the point where it was
  // cut.
  if (ch.halted) return ch.length;
  return std::min(clock_.Now() - *ch.started, ch.length);
}

std::vector<std::string> FakeMediaDevice::FilesOn(int channel) const {
  std::vector<std::string> files;
  for (const auto& p : plays_)
    if (p.channel == channel) files.push_back(p.file);
  return files;
}

std::vector<std::string> FakeMediaDevice::AllFiles() const {
  std::vector<std::string> files;
  for (const auto& p : plays_) files.push_back(p.file);
  return files;
}
