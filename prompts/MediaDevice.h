#pragma once
// The sound device behind every screen's media player: decodes MP3 and WAV
// files and mixes one channel per player, so several players sound at once.
// It knows nothing of prompts, folders or screens.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProgramPath.h"

// A file the device could not open; the message names the file and says why.
class MediaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MediaDevice {
 public:
  virtual ~MediaDevice() = default;

  // A new channel of its own for one player.
  virtual int createChannel() = 0;

  // Decodes the file into the channel, first closing (and so silencing) what the
  // channel held. Paths use the program's form (".\Audio\Comandos\Main\x.mp3");
  // the device turns them into the system's form. Throws MediaError on failure
  // and leaves the channel closed.
  virtual void open(int channel, const std::string& path) = 0;

  // The pitch that sets a capital letter's echo apart from a lower-case one's:
  // about 4.5 semitones higher.
  static constexpr double kRaisedPitch = 1.3;
  // As open, with the pitch multiplied by pitch (1.3 is about 4.5 semitones
  // higher) and the tempo unchanged; the speech rate applies as with open.
  virtual void openPitched(int channel, const std::string& path, double pitch) = 0;

  // Puts synthesised speech into the channel, as open does with a file: mono
  // 16-bit samples at sampleRate. name says what it is (the text spoken), for
  // records. Throws MediaError when the sound cannot be converted.
  virtual void openSamples(int channel, const std::string& name, const std::vector<std::int16_t>& samples,
                           int sampleRate) = 0;

  // Silences the channel and forgets its file.
  virtual void close(int channel) = 0;

  // Starts the opened file from its beginning and returns at once.
  virtual void play(int channel) = 0;

  virtual bool isPlaying(int channel) const = 0;
  virtual std::uint32_t lengthMs(int channel) const = 0;
  // How much of the opened file has been heard since play: 0 before, the length
  // once it has played to its end.
  virtual std::uint32_t positionMs(int channel) const = 0;

  // Silences every channel at once; each keeps its file but no longer plays.
  virtual void stopAll() = 0;
  // The speech rate of the files opened from now on, as a factor of their own
  // rate (0.5 to 3.0), pitch unchanged; lengths and positions follow it.
  virtual void setRate(double rate) = 0;
  // What the channel sounds now goes on from where it is at rate: the part not
  // yet heard is stretched to it (pitch unchanged), and its length and position
  // follow. Synthesised speech keeps the rate it was made at (the engine says it
  // again at the new rate). Nothing when the channel sounds nothing.
  virtual void changeRate(int channel, double rate) = 0;
  // The volume of every channel, 0 to 100 percent, at once and for channels made later.
  virtual void setVolume(int percent) = 0;
};
