/*
 * Plays a list of recordings and texts one after another on a single player. Say starts the first
 * item itself when there is nothing to follow, then queues the rest to SayInTurn. Each wait is
 * tied to the player's open count, read just after an item starts.
 */
#include "FieldVoice.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "Application.h"
#include "EventPump.h"
#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "Speech.h"

void FieldVoice::Say(const std::vector<editspeech::Said>& items, std::optional<std::uint64_t> follows,
                     std::function<bool()> keepGoing) const {
  if (Silent() || items.empty()) return;
  std::vector<editspeech::Said> rest = items;
  if (!follows) {
    SayOne(rest.front());
    rest.erase(rest.begin());
    follows = player->Opens();
  }
  if (rest.empty()) return;
  // The lambda copies this struct, so the FieldVoice may be gone when it runs, but the prompts,
  // player and speech it points to must still exist.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [voice = *this, rest = std::move(rest), opens = *follows, keepGoing = std::move(keepGoing)] {
        voice.SayInTurn(rest, opens, keepGoing);
      },
      Qt::QueuedConnection);
}

void FieldVoice::SayInTurn(const std::vector<editspeech::Said>& items, std::uint64_t follows,
                           const std::function<bool()>& keepGoing) const {
  for (const editspeech::Said& item : items) {
    // keepGoing is asked after the wait, since the screen may close during it; either refusal
    // drops all remaining items.
    if (!prompts->WaitOut(*player, follows) || (keepGoing && !keepGoing())) return;
    SayOne(item);
    follows = player->Opens();
  }
  // Inside another chain's wait (a spelling, an announcement), that chain goes on once
  // this one has been heard to its end, rather than cutting off its last word.
  if (EventPump* pump = Application::instance()->pump(); pump && pump->Depth() > 0) prompts->WaitOut(*player, follows);
}

void FieldVoice::SayOne(const editspeech::Said& item) const {
  if (item.kind == editspeech::Said::Kind::Recording) {
    prompts->PlayPromptNow(item.what, *player, item.raisedPitch ? MediaDevice::kRaisedPitch : 1.0);
    return;
  }
  try {
    // Thrown so that a missing engine ends in the same error recording as a failing one.
    if (!speech) throw SpeechError("Não há sintetizador de voz.");
    speech->SayNow(item.what, *player);
  } catch (const SpeechError&) {
    prompts->PlayErrorNow(*player);
  }
}
