#pragma once
// Says texts the prompt library cannot hold on a screen's player, as prompts are
// played: synthesised with the speech engine, started at once, after the sound
// the player is making, or as a chain in which the next text is synthesised while
// the current one sounds. A chain ends when Stop is called, when another sound
// takes the player (the next key's echo), or when its caller says so. Which texts
// are said is the screens' business.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "EventPump.h"
#include "MediaPlayer.h"
#include "SpeechEngine.h"

class Speech {
 public:
  // How often a chain that waits looks whether it should end.
  static constexpr std::uint32_t kCheckMs = 50;

  // No engine (null) behaves as a missing one: every text fails with SpeechError.
  Speech(SpeechEngine* engine, EventPump& pump) : engine_(engine), pump_(pump) {}

  // The sound of a Windows-1252 text. Throws SpeechError.
  SpeechSound Synthesize(const std::string& text);
  // Starts a synthesised text at once on the player, cutting off what it sounded.
  void PlayNow(const std::string& text, const SpeechSound& sound, MediaPlayer& player);
  void SayNow(const std::string& text, MediaPlayer& player) { PlayNow(text, Synthesize(text), player); }

  // The sound a player is making now, to follow with PlayAfter.
  struct Turn {
    std::uint64_t opens;
    std::uint64_t generation;
  };
  Turn TurnOf(const MediaPlayer& player) const { return {player.Opens(), generation_}; }
  // Starts the sound once the sound of turn has ended, unless Stop was called,
  // another sound was opened on the player or keepGoing says no meanwhile.
  // Returns whether it started.
  bool PlayAfter(const Turn& turn, const std::string& text, const SpeechSound& sound, MediaPlayer& player,
                 const std::function<bool()>& keepGoing);

  // One text of a chain, and what to do as it starts.
  struct Part {
    std::string text;
    std::function<void()> onStart;
  };
  // Says the parts next() hands out in turn: the first at once, each next one when
  // the one before has ended. Returns true once the last has played to its end,
  // false when the chain was ended early. Throws SpeechError.
  bool SayInTurn(const std::function<std::optional<Part>()>& next, MediaPlayer& player,
                 const std::function<bool()>& keepGoing);

  // Ends every chain and waiting text of this object, and silences its sound if it
  // still holds its player.
  void Stop();

 private:
  // Waits while the player sounds what was opened as its opens-th sound; false when
  // the wait was ended early.
  bool WaitOut(MediaPlayer& player, std::uint64_t opens, std::uint64_t generation,
               const std::function<bool()>& keepGoing);
  bool Ended(MediaPlayer& player, std::uint64_t opens, std::uint64_t generation,
             const std::function<bool()>& keepGoing) const;

  SpeechEngine* engine_;
  EventPump& pump_;
  std::uint64_t generation_ = 0;
  MediaPlayer* sounding_ = nullptr;  // the player of the last text started, and its open count then
  std::uint64_t soundingOpens_ = 0;
};
