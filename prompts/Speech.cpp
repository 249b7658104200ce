#include "Speech.h"

#include <algorithm>

#include "Cp1252.h"
#include "Pronunciation.h"

SpeechSound Speech::Synthesize(const std::string& text, bool pauseAtEnd) {
  if (!engine_) throw SpeechError("Não há sintetizador de voz.");
  // The engine speaks at the user's rate itself, so its sound is never stretched;
  // the written forms it would misread (Sr., 8h, 21/12/2026, R$ 5) go to it in words.
  return engine_->Synthesize(cp1252::toUtf8(pronunciation::Expand(text)), prompts_.speech().Rate(), pauseAtEnd);
}

void Speech::PlayNow(const std::string& text, const SpeechSound& sound, MediaPlayer& player, bool pauseAtEnd) {
  if (prompts_.Dropped()) return;
  player.OpenSamples(cp1252::toUtf8(text), sound.samples, sound.sampleRate);
  player.Play();
  prompts_.history().Said(prompts_.speech().CurrentRun(), {spoken::Sound::Kind::Speech, text, pauseAtEnd});
}

void Speech::SayAgain(const spoken::Entry& entry, MediaPlayer& player) {
  spoken::History& history = prompts_.history();
  history.BeginRepeat(prompts_.speech().CurrentRun());
  struct EndRepeat {
    spoken::History& history;
    ~EndRepeat() { history.EndRepeat(); }
  } endRepeat{history};
  std::uint64_t opens = 0;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    const spoken::Sound& sound = entry[i];
    if (i > 0 && WaitOut(player, opens, nullptr, std::nullopt) != Wait::Done) return;
    if (prompts_.Dropped()) return;
    if (sound.kind == spoken::Sound::Kind::Recording)
      prompts_.PlayPathNow(sound.what, player);
    else
      PlayNow(sound.what, Synthesize(sound.what, sound.pauseAtEnd), player);
    opens = player.Opens();
  }
}

bool Speech::Ended(const MediaPlayer& player, std::uint64_t opens, const std::function<bool()>& keepGoing) const {
  return prompts_.Dropped() || player.Opens() != opens || (keepGoing && !keepGoing());
}

Speech::Wait Speech::WaitOut(MediaPlayer& player, std::uint64_t opens, const std::function<bool()>& keepGoing,
                             std::optional<double> soundRate) {
  const auto rateChanged = [&] { return soundRate && *soundRate != prompts_.speech().Rate(); };
  for (;;) {
    if (Ended(player, opens, keepGoing)) return Wait::Ended;
    if (player.GetMode() != MediaPlayer::Mode::Playing) return Wait::Done;
    if (rateChanged()) return Wait::RateChanged;
    const std::uint32_t length = player.Length(), position = player.Position();
    // The wait ends as soon as the chain is to end, not when the sound would have.
    // A recording going on at a new rate changes its length: the wait follows it.
    pump_.WaitPumping(position >= length ? 1 : length - position,
                      [&] { return Ended(player, opens, keepGoing) || rateChanged() || player.Length() != length; });
  }
}

bool Speech::PlayAfter(std::uint64_t opens, const std::string& text, const SpeechSound& sound, MediaPlayer& player,
                       const std::function<bool()>& keepGoing) {
  if (WaitOut(player, opens, keepGoing, std::nullopt) != Wait::Done || prompts_.Dropped()) return false;
  PlayNow(text, sound, player);
  return true;
}

void Speech::GoOnAtTheNewRate(const std::string& text, MediaPlayer& player) {
  // The engine cannot start inside a text: the whole text again at the new rate,
  // heard from the same share of it on.
  const std::uint32_t length = player.Length();
  const double heard = length == 0 ? 0.0 : std::min(1.0, player.Position() / static_cast<double>(length));
  SpeechSound sound = Synthesize(text);
  const auto skip = static_cast<std::ptrdiff_t>(heard * static_cast<double>(sound.samples.size()));
  sound.samples.erase(sound.samples.begin(), sound.samples.begin() + skip);
  // The same text said on: not another entry of what was said.
  if (prompts_.Dropped()) return;
  player.OpenSamples(cp1252::toUtf8(text), sound.samples, sound.sampleRate);
  player.Play();
}

bool Speech::SayInTurn(const std::function<std::optional<Part>()>& next, MediaPlayer& player,
                       const std::function<bool()>& keepGoing) {
  std::optional<Part> part = next();
  if (!part) return true;
  double rate = prompts_.speech().Rate();
  SpeechSound sound = Synthesize(part->text);
  for (;;) {
    if (Ended(player, player.Opens(), keepGoing)) return false;
    PlayNow(part->text, sound, player);
    std::uint64_t opens = player.Opens();
    if (part->onStart) part->onStart();
    const std::string sounding = std::move(part->text);
    part = next();
    if (part) sound = Synthesize(part->text);  // while the one just started sounds
    for (;;) {
      const Wait wait = WaitOut(player, opens, keepGoing, rate);
      if (wait == Wait::Done) break;
      if (wait == Wait::Ended) {
        // Ended by the caller: its own sound stops with it. Another sound, a stop or a close took care of that.
        if (player.Opens() == opens && !prompts_.Dropped()) player.Close();
        return false;
      }
      // A new speech rate while it sounds: it goes on at that rate, and so does the next.
      rate = prompts_.speech().Rate();
      GoOnAtTheNewRate(sounding, player);
      opens = player.Opens();
      if (part) sound = Synthesize(part->text);
    }
    if (!part) return true;
    if (rate != prompts_.speech().Rate()) {
      rate = prompts_.speech().Rate();
      sound = Synthesize(part->text);
    }
  }
}
