#pragma once
// A screen's hidden media player: one file at a time on one device channel,
// with the operations the prompt routines rely on. No prompt logic here.
#include <cstdint>
#include <string>
#include <vector>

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
  // As Open, at a pitch (MediaDevice::kRaisedPitch for a capital), tempo unchanged.
  void OpenPitched(double pitch);
  // Opens synthesised speech instead of a file (FileName becomes its name).
  void OpenSamples(const std::string& name, const std::vector<std::int16_t>& samples, int sampleRate);
  void Close();  // silences the player and forgets its sound
  void Play();   // from the start; returns at once
  // What it sounds goes on from where it is at another speech rate.
  void ChangeRate(double rate);
  bool IsOpen() const { return open_; }
  Mode GetMode() const;
  std::uint32_t Length() const;
  std::uint32_t Position() const;
  int Channel() const { return channel_; }
  MediaDevice& Device() const { return device_; }
  // Counts every open: a chain of sounds that sees it change knows another sound took the player.
  std::uint64_t Opens() const { return opens_; }

 private:
  MediaDevice& device_;
  int channel_;
  bool open_ = false;
  std::uint64_t opens_ = 0;
};
