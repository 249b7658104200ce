/*
 * Passes playback operations to one device channel taken at construction, with open_ deciding
 * whether they go through. Every open clears the flag first and sets it only once the device
 * returns, so after a throw playing does nothing, the mode is NotReady and times are 0.
 */
#include "MediaPlayer.h"

MediaPlayer::MediaPlayer(MediaDevice& device) : device_(device), channel_(device.createChannel()) {}

MediaPlayer::~MediaPlayer() {
  if (open_) device_.close(channel_);
}

void MediaPlayer::Open() {
  open_ = false;  // a failed open leaves the player closed
  // Counted before the device is asked, so a failed open changes the number too.
  ++opens_;
  device_.open(channel_, FileName);
  open_ = true;
}

void MediaPlayer::OpenPitched(double pitch) {
  open_ = false;
  ++opens_;
  device_.openPitched(channel_, FileName, pitch);
  open_ = true;
}

void MediaPlayer::OpenSamples(const std::string& name, const std::vector<std::int16_t>& samples, int sampleRate) {
  open_ = false;
  ++opens_;
  FileName = name;
  device_.openSamples(channel_, name, samples, sampleRate);
  open_ = true;
}

void MediaPlayer::Close() {
  if (open_) device_.close(channel_);
  open_ = false;
}

void MediaPlayer::Play() {
  if (open_) device_.play(channel_);
}

MediaPlayer::Mode MediaPlayer::GetMode() const {
  if (!open_) return Mode::NotReady;
  return device_.isPlaying(channel_) ? Mode::Playing : Mode::Stopped;
}

void MediaPlayer::ChangeRate(double rate) {
  if (open_) device_.changeRate(channel_, rate);
}

std::uint32_t MediaPlayer::Length() const { return open_ ? device_.lengthMs(channel_) : 0; }
std::uint32_t MediaPlayer::Position() const { return open_ ? device_.positionMs(channel_) : 0; }
