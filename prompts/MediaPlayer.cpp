#include "MediaPlayer.h"

MediaPlayer::MediaPlayer(MediaDevice& device) : device_(device), channel_(device.createChannel()) {}

MediaPlayer::~MediaPlayer() {
  if (open_) device_.close(channel_);
}

void MediaPlayer::Open() {
  open_ = false;  // a failed open leaves the player closed
  device_.open(channel_, FileName);
  open_ = true;
}

void MediaPlayer::Play() {
  if (open_) device_.play(channel_);
}

MediaPlayer::Mode MediaPlayer::GetMode() const {
  if (!open_) return Mode::NotReady;
  return device_.isPlaying(channel_) ? Mode::Playing : Mode::Stopped;
}

std::uint32_t MediaPlayer::Length() const { return open_ ? device_.lengthMs(channel_) : 0; }
std::uint32_t MediaPlayer::Position() const { return open_ ? device_.positionMs(channel_) : 0; }
