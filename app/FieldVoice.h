#pragma once
// Says what an edit in a field says (see EditSpeech.h) on the player the field
// speaks on: recordings from the prompt routines' folder, a capital's higher,
// and texts with the speech engine. The first is said at once, cutting off the
// player's sound, or once the sound it follows has ended; each next one when
// the one before has ended, from the event loop, so the key's handling is done
// by then. Like an echo it ends when another sound takes the player, when
// speech is stopped, or when its screen closes. What to say is decided elsewhere.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "EditSpeech.h"

class MediaPlayer;
class PromptRoutines;
class Speech;

struct FieldVoice {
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
  void SayOne(const editspeech::Said& item) const;
  void SayInTurn(const std::vector<editspeech::Said>& items, std::uint64_t follows,
                 const std::function<bool()>& keepGoing) const;
};
