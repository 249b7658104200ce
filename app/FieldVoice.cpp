#include "FieldVoice.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "Application.h"
#include "EventPump.h"
#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "ReadingText.h"
#include "SpeechControl.h"
#include "Speech.h"

std::vector<FieldVoice::Sound> FieldVoice::InPieces(const std::vector<editspeech::Said>& items) {
  std::vector<Sound> sounds;
  for (const editspeech::Said& item : items) {
    if (item.kind != editspeech::Said::Kind::Text) {
      sounds.push_back({item});
      continue;
    }
    const std::vector<std::string> pieces = readingtext::FirstWordsFirst(item.what, kFirstPieceBytes, kWholeTextBytes);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // A piece cut after a mark keeps the mark's pause; one cut between words runs on into the next.
      const bool last = i + 1 == pieces.size();
      const bool endsInWord = !pieces[i].empty() && readingtext::IsWordChar(static_cast<std::uint8_t>(pieces[i].back()));
      sounds.push_back({editspeech::Said{editspeech::Said::Kind::Text, pieces[i]}, last || !endsInWord});
    }
  }
  return sounds;
}

void FieldVoice::Say(const std::vector<editspeech::Said>& items, std::optional<std::uint64_t> follows,
                     std::function<bool()> keepGoing) const {
  if (Silent() || items.empty()) return;
  std::vector<Sound> rest = InPieces(items);
  if (!follows) {
    SayOne(rest.front());
    rest.erase(rest.begin());
    follows = player->Opens();
  }
  if (rest.empty()) return;
  // As part of the key's own chain: a stop after the key, even before this runs, silences it too.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [voice = *this, rest = std::move(rest), opens = *follows, keepGoing = std::move(keepGoing),
       key = prompts->speech().Current()] {
        SpeechControl::Chain chain(voice.prompts->speech(), key);
        voice.SayInTurn(rest, opens, keepGoing);
      },
      Qt::QueuedConnection);
}

std::optional<FieldVoice::Made> FieldVoice::MadeAhead(const Sound& sound) const {
  if (sound.item.kind != editspeech::Said::Kind::Text || !speech) return std::nullopt;
  try {
    return Made{speech->Synthesize(sound.item.what, sound.pauseAtEnd), prompts->speech().Rate()};
  } catch (const SpeechError&) {
    return std::nullopt;  // said as an error when its turn comes
  }
}

void FieldVoice::SayInTurn(const std::vector<Sound>& sounds, std::uint64_t follows,
                           const std::function<bool()>& keepGoing) const {
  for (const Sound& sound : sounds) {
    if (player->Opens() != follows || prompts->Dropped() || (keepGoing && !keepGoing())) return;
    // Made while the sound before it is heard, so it follows that one without a gap.
    std::optional<Made> made = MadeAhead(sound);
    if (!prompts->WaitOut(*player, follows) || (keepGoing && !keepGoing())) return;
    SayOne(sound, std::move(made));
    follows = player->Opens();
  }
  // Inside another chain's wait (a spelling, an announcement), that chain goes on once
  // this one has been heard to its end, rather than cutting off its last word.
  if (EventPump* pump = Application::instance()->pump(); pump && pump->Depth() > 0) prompts->WaitOut(*player, follows);
}

void FieldVoice::SayOne(const Sound& sound, std::optional<Made> made) const {
  const editspeech::Said& item = sound.item;
  if (item.kind == editspeech::Said::Kind::Recording) {
    prompts->PlayPromptNow(item.what, *player, item.raisedPitch ? MediaDevice::kRaisedPitch : 1.0);
    return;
  }
  try {
    if (!speech) throw SpeechError("Não há sintetizador de voz.");
    // A sound made ahead at another rate than today's is made again.
    if (made && made->rate == prompts->speech().Rate())
      speech->PlayNow(item.what, made->sound, *player, sound.pauseAtEnd);
    else
      speech->PlayNow(item.what, speech->Synthesize(item.what, sound.pauseAtEnd), *player, sound.pauseAtEnd);
  } catch (const SpeechError&) {
    prompts->PlayErrorNow(*player);
  }
}
