#pragma once
// Says texts the prompt library cannot hold on a screen's player, as prompts are
// played: synthesised with the speech engine at the user's speech rate, started
// at once, after the sound the player is making, or as a chain in which the next
// text is synthesised while the current one sounds (a new rate meanwhile applies
// from where the chain is, without a break). Like a chain of prompts, it
// ends at a stop of speech or when its screen closes; it also ends when another
// sound takes the player (the next key's echo) or when its caller says so.
// Which texts are said is the screens' business.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "EventPump.h"
#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "SpeechEngine.h"

class Speech {
 public:
  // No engine (null) behaves as a missing one: every text fails with SpeechError.
  Speech(SpeechEngine* engine, PromptRoutines& prompts, EventPump& pump)
      : engine_(engine), prompts_(prompts), pump_(pump) {}

  // The sound of a Windows-1252 text, ending with a pause or not (a piece its
  // text goes on from at once). Throws SpeechError.
  SpeechSound Synthesize(const std::string& text, bool pauseAtEnd = true);
  // Starts a synthesised text at once on the player, cutting off what it sounded
  // (nothing, when the handler's speech has been stopped); pauseAtEnd: as it was synthesised.
  void PlayNow(const std::string& text, const SpeechSound& sound, MediaPlayer& player, bool pauseAtEnd = true);
  void SayNow(const std::string& text, MediaPlayer& player) { PlayNow(text, Synthesize(text), player); }

  // Says an entry of the screen's history again as it was said: the same
  // recordings, the same texts to the engine (at today's rate), one after the
  // other; it ends when another sound takes the player or speech is stopped.
  // What it says is not kept in the history. Throws SpeechError.
  void SayAgain(const spoken::Entry& entry, MediaPlayer& player);

  // Starts the sound once the player's sound of opens (MediaPlayer::Opens) has
  // ended, unless another sound was opened on the player, speech was stopped or
  // keepGoing says no meanwhile. Returns whether it started.
  bool PlayAfter(std::uint64_t opens, const std::string& text, const SpeechSound& sound, MediaPlayer& player,
                 const std::function<bool()>& keepGoing);

  // One text of a chain, and what to do as it starts.
  struct Part {
    std::string text;
    std::function<void()> onStart;
  };
  // Says the parts next() hands out in turn: the first at once, each next one when
  // the one before has ended. Returns true once the last has played to its end,
  // false when the chain ended early; when keepGoing ended it, its sound is
  // silenced too. Throws SpeechError.
  bool SayInTurn(const std::function<std::optional<Part>()>& next, MediaPlayer& player,
                 const std::function<bool()>& keepGoing);

 private:
  bool Ended(const MediaPlayer& player, std::uint64_t opens, const std::function<bool()>& keepGoing) const;
  enum class Wait { Done, Ended, RateChanged };
  // Waits while the player sounds its opens-th sound: Done when it has ended, Ended
  // when the wait was ended early, RateChanged when the speech rate is no longer
  // soundRate (the rate the sound was synthesised at; none: any rate will do).
  Wait WaitOut(MediaPlayer& player, std::uint64_t opens, const std::function<bool()>& keepGoing,
               std::optional<double> soundRate);
  // The player's sound of text goes on at the speech rate now, from where it was.
  void GoOnAtTheNewRate(const std::string& text, MediaPlayer& player);

  SpeechEngine* engine_;
  PromptRoutines& prompts_;
  EventPump& pump_;
};
