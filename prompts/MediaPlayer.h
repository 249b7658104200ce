#pragma once
// A screen's hidden media player: one file at a time on one device channel,
// with the operations the prompt routines rely on. No prompt logic here.
#include <cstdint>
#include <string>

#include "MediaDevice.h"

class MediaPlayer {
 public:
  enum class Mode { NotReady, Stopped, Playing, Recording, Seeking, Paused, Open };

  explicit MediaPlayer(MediaDevice& device);
  ~MediaPlayer();  // closes its file, which silences it
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  std::string FileName;

  void Open();   // closes the file opened before; throws MediaError, leaving the player closed
  void Play();   // from the start; returns at once
  bool IsOpen() const { return open_; }
  Mode GetMode() const;
  std::uint32_t Length() const;
  std::uint32_t Position() const;
  int Channel() const { return channel_; }

 private:
  MediaDevice& device_;
  int channel_;
  bool open_ = false;
};
