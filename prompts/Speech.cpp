#include "Speech.h"

#include <algorithm>

#include "Cp1252.h"

SpeechSound Speech::Synthesize(const std::string& text) {
  if (!engine_) throw SpeechError("Não há sintetizador de voz.");
  return engine_->Synthesize(cp1252::toUtf8(text));
}

void Speech::PlayNow(const std::string& text, const SpeechSound& sound, MediaPlayer& player) {
  player.OpenSamples(cp1252::toUtf8(text), sound.samples, sound.sampleRate);
  player.Play();
  sounding_ = &player;
  soundingOpens_ = player.Opens();
}

bool Speech::Ended(MediaPlayer& player, std::uint64_t opens, std::uint64_t generation,
                   const std::function<bool()>& keepGoing) const {
  return generation != generation_ || player.Opens() != opens || (keepGoing && !keepGoing());
}

bool Speech::WaitOut(MediaPlayer& player, std::uint64_t opens, std::uint64_t generation,
                     const std::function<bool()>& keepGoing) {
  for (;;) {
    if (Ended(player, opens, generation, keepGoing)) return false;
    if (player.GetMode() != MediaPlayer::Mode::Playing) return true;
    const std::uint32_t length = player.Length(), position = player.Position();
    const std::uint32_t left = position >= length ? 1 : length - position;
    pump_.WaitPumping(std::min(left, kCheckMs));
  }
}

bool Speech::PlayAfter(const Turn& turn, const std::string& text, const SpeechSound& sound, MediaPlayer& player,
                       const std::function<bool()>& keepGoing) {
  if (!WaitOut(player, turn.opens, turn.generation, keepGoing)) return false;
  PlayNow(text, sound, player);
  return true;
}

bool Speech::SayInTurn(const std::function<std::optional<Part>()>& next, MediaPlayer& player,
                       const std::function<bool()>& keepGoing) {
  const std::uint64_t generation = generation_;
  std::optional<Part> part = next();
  if (!part) return true;
  SpeechSound sound = Synthesize(part->text);
  for (;;) {
    if (Ended(player, player.Opens(), generation, keepGoing)) return false;
    PlayNow(part->text, sound, player);
    const std::uint64_t opens = player.Opens();
    if (part->onStart) part->onStart();
    part = next();
    if (part) sound = Synthesize(part->text);  // while the one just started sounds
    if (!WaitOut(player, opens, generation, keepGoing)) return false;
    if (!part) return true;
  }
}

void Speech::Stop() {
  ++generation_;
  if (sounding_ && sounding_->Opens() == soundingOpens_) sounding_->Close();
  sounding_ = nullptr;
}
