/*
 * Turns prompt names into recordings sounding one after another on a player, waiting in the event
 * pump between them. The routines that play at once go straight to Start, which opens, plays and
 * notes the sound; PlayPrompt waits first. Handlers can run during a wait and drop the chain or
 * take the player, so the loops test for that again afterwards.
 */
#include "PromptRoutines.h"

#include "CharPrompts.h"

const PromptSettings PromptSettings::Main{".\\Audio\\Comandos\\Main\\", false};
const PromptSettings PromptSettings::Texto{".\\Audio\\Comandos\\Texto\\", true};
const PromptSettings PromptSettings::Calculadora{".\\Audio\\Comandos\\Calculadora\\", true};
const PromptSettings PromptSettings::Sobre{".\\Audio\\Comandos\\Sobre\\", true};
const PromptSettings PromptSettings::Ajuda{".\\Audio\\Comandos\\Ajuda\\", false};
const PromptSettings PromptSettings::Documentos{".\\Audio\\Comandos\\Documentos\\", true};
const PromptSettings PromptSettings::Voz{".\\Audio\\Comandos\\Voz\\", false};

std::string PromptRoutines::PathFor(const std::string& name) const {
  std::string path = settings_.folder + name;
  // The error recording is returned without a test of its own; without the fall-back, a missing
  // path goes to the player as it is.
  if (settings_.fallsBackToError && !fileExists(path)) return settings_.folder + kErrorName;
  return path;
}

void PromptRoutines::WaitUntilSilent(MediaPlayer& player) {
  // The count tells a new length of the same sound, which prolongs the wait, from another sound's
  // length, which does not.
  const std::uint64_t opens = player.Opens();
  for (;;) {
    if (Dropped() || player.GetMode() != MediaPlayer::Mode::Playing) return;
    const std::uint32_t length = player.Length();
    const std::uint32_t position = player.Position();
    // A stop or this screen's closing during the wait ends it at once; a new
    // speech rate for the prompt sounding changes its length, and the wait follows.
    const auto lengthChanged = [&] { return player.Opens() == opens && player.Length() != length; };
    // At 1000 of 3000 ms this waits 2000; if the length becomes 2000 meanwhile, the next turn
    // measures again.
    pump_.WaitPumping(position >= length ? 0 : length - position, [&] { return Dropped() || lengthChanged(); });
    if (!lengthChanged()) return;
  }
}

bool PromptRoutines::WaitOut(MediaPlayer& player, std::uint64_t opens) {
  const auto ended = [&] { return Dropped() || player.Opens() != opens; };
  for (;;) {
    // Tested before the mode, so a player taken by another sound gives false even if it is silent
    // by now.
    if (ended()) return false;
    if (player.GetMode() != MediaPlayer::Mode::Playing) return true;
    const std::uint32_t length = player.Length(), position = player.Position();
    // Only a changed mode or ended() leaves this loop, so at the full length it still waits 1 ms a
    // turn, not 0.
    pump_.WaitPumping(position >= length ? 1 : length - position, ended);
  }
}

void PromptRoutines::PlayPrompt(const std::string& name, MediaPlayer& player) {
  WaitUntilSilent(player);
  PlayPromptNow(name, player);
}

void PromptRoutines::PlayPrompts(std::initializer_list<const char*> names, MediaPlayer& player) {
  for (const char* name : names) {
    if (Dropped()) return;
    PlayPrompt(name, player);
  }
}

void PromptRoutines::PlayPromptNow(const std::string& name, MediaPlayer& player) { Start(PathFor(name), player); }

void PromptRoutines::PlayPromptNow(const std::string& name, MediaPlayer& player, double pitch) {
  Start(PathFor(name), player, pitch);
}

void PromptRoutines::PlayPromptNowFrom(const PromptSettings& library, const std::string& name, MediaPlayer& player) {
  Start(library.folder + name, player);
}

void PromptRoutines::Start(const std::string& path, MediaPlayer& player, double pitch) {
  if (Dropped()) return;
  player.FileName = path;
  if (pitch != 1.0)
    player.OpenPitched(pitch);
  else
    player.Open();
  player.Play();
  // Noted last, so a sound whose opening throws never enters the history.
  history_.Said(speech_.CurrentRun(), {spoken::Sound::Kind::Recording, path});
}

void PromptRoutines::ReadAloud(std::string text, MediaPlayer& player, const std::function<bool()>& keepGoing) {
  for (char byte : text) {
    if (Dropped() || (keepGoing && !keepGoing())) return;
    // A signed char holds byte 0xE7 as -25; the cast makes it 231 before the lookup.
    const auto code = UpperCaseChar(static_cast<std::uint8_t>(byte));
    if (code == 0 || code == 13 || code == 10) continue;
    WaitUntilSilent(player);
    // A handler run during the wait may have ended this reading.
    if (Dropped() || (keepGoing && !keepGoing())) return;
    PlayPromptNow(CharPromptName(code), player);
  }
}
