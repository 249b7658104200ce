#pragma once
// Says what an edit in a field says (see EditSpeech.h) on the player the field
// speaks on: recordings from the prompt routines' folder, a capital's higher,
// and texts with the speech engine. The first is said at once, cutting off the
// player's sound, or once the sound it follows has ended; each next one when
// the one before has ended, from the event loop, so the key's handling is done
// by then. Like an echo it ends when another sound takes the player, when
// speech is stopped, or when its screen closes. A long text (a line, a selection)
// is said in two pieces, so its first words sound while the rest is synthesised,
// and each text is synthesised while the sound before it is heard.
// What to say is decided elsewhere.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "EditSpeech.h"
#include "SpeechEngine.h"

class MediaPlayer;
class PromptRoutines;
class Speech;

struct FieldVoice {
  // A text longer than this is said in pieces, the first of at most kFirstPieceBytes.
  static constexpr std::size_t kWholeTextBytes = 60;
  static constexpr std::size_t kFirstPieceBytes = 40;

  editspeech::Echo echo = editspeech::Echo::UpperCased;
  PromptRoutines* prompts = nullptr;  // none: the field is silent
  MediaPlayer* player = nullptr;
  Speech* speech = nullptr;  // none, or no engine: a text plays the error recording, as readings do

  bool Silent() const { return !prompts || !player; }

  // follows: the open (MediaPlayer::Opens) whose sound the first item waits for.
  // keepGoing: false once the items are to be said no more (the screen has closed).
  void Say(const std::vector<editspeech::Said>& items, std::optional<std::uint64_t> follows,
           std::function<bool()> keepGoing) const;

 private:
  // One sound of what is said: an item, or a piece of an item's long text.
  struct Sound {
    editspeech::Said item;
    bool pauseAtEnd = true;  // false for a piece cut between two words
  };
  static std::vector<Sound> InPieces(const std::vector<editspeech::Said>& items);
  // A text's sound made ahead, and the speech rate it was made at.
  struct Made {
    SpeechSound sound;
    double rate = 1.0;
  };
  std::optional<Made> MadeAhead(const Sound& sound) const;
  void SayOne(const Sound& sound, std::optional<Made> made = std::nullopt) const;
  void SayInTurn(const std::vector<Sound>& sounds, std::uint64_t follows, const std::function<bool()>& keepGoing) const;
};
