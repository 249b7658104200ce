#pragma once
// The prompt routines every talking screen carries, configured by the screen's
// folder and fall-back setting: play after the current prompt, play at once,
// read a text aloud. One player, one folder; no queue of their own. A chain
// of prompts dropped by a stop, or by the closing of the routines' screen,
// returns at once and plays nothing more. Every sound they start goes into the
// screen's history of what was said.
#include <functional>
#include <initializer_list>
#include <string>

#include "EventPump.h"
#include "MediaPlayer.h"
#include "SpeechControl.h"
#include "SpokenHistory.h"

struct PromptSettings {
  std::string folder;       // ends with a backslash, e.g. ".\Audio\Comandos\Main\"
  bool fallsBackToError;    // a missing file plays the folder's "erro.mp3"

  static const PromptSettings Main;
  static const PromptSettings Texto;
  static const PromptSettings Calculadora;
  static const PromptSettings Sobre;
  static const PromptSettings Ajuda;
  static const PromptSettings Documentos;
  // The speech settings' confirmations, played by every screen.
  static const PromptSettings Voz;
};

class PromptRoutines {
 public:
  static constexpr const char* kErrorName = "erro.mp3";

  PromptRoutines(PromptSettings settings, EventPump& pump, SpeechControl& speech)
      : settings_(std::move(settings)), pump_(pump), speech_(speech) {}

  // Waits for the player's current prompt to end, then starts this one.
  void PlayPrompt(const std::string& name, MediaPlayer& player);
  // PlayPrompt for each name in turn: an announcement. A failure skips the rest.
  void PlayPrompts(std::initializer_list<const char*> names, MediaPlayer& player);
  // Starts this prompt at once, cutting off what the player was sounding.
  void PlayPromptNow(const std::string& name, MediaPlayer& player);
  // The same at a pitch (MediaDevice::kRaisedPitch for a capital letter), tempo unchanged.
  void PlayPromptNow(const std::string& name, MediaPlayer& player, double pitch);
  // Each character of a Windows-1252 text upper-cased, one recording after the
  // other; NUL, CR and LF are skipped. It ends early once keepGoing says no.
  void ReadAloud(std::string text, MediaPlayer& player, const std::function<bool()>& keepGoing = {});

  // Waits until the player's current prompt has played to its end.
  void WaitUntilSilent(MediaPlayer& player);
  // Waits while the player sounds its opens-th sound (MediaPlayer::Opens); false
  // when another sound took the player or the running chain was dropped meanwhile.
  bool WaitOut(MediaPlayer& player, std::uint64_t opens);

  // Plays the folder's error recording at once.
  void PlayErrorNow(MediaPlayer& player) { Start(settings_.folder + kErrorName, player); }
  // Plays a prompt of another folder of the library at once (no fall-back).
  void PlayPromptNowFrom(const PromptSettings& library, const std::string& name, MediaPlayer& player);
  // Plays a recording by the path it was opened with before, at once (a repeat).
  void PlayPathNow(const std::string& path, MediaPlayer& player) { Start(path, player); }

  // What this screen has said, by handler run: its recordings and (through Speech) its synthesised texts.
  spoken::History& history() { return history_; }

  // The screen has closed: the chains running now that play here end at their
  // next step; the prompt sounding plays on to its end.
  void EndRunningChains() { closedMark_ = speech_.Mark(); }
  // True when the running chain is to play nothing more here.
  bool Dropped() const { return speech_.Dropped(closedMark_); }
  SpeechControl& speech() { return speech_; }

  void WaitPumping(std::uint32_t ms) { pump_.WaitPumping(ms); }
  const PromptSettings& settings() const { return settings_; }
  // The file a prompt name resolves to, after the existence test.
  std::string PathFor(const std::string& name) const;

 private:
  // Opens the file on the player and starts it, unless the running chain is dropped.
  void Start(const std::string& path, MediaPlayer& player, double pitch = 1.0);

  PromptSettings settings_;
  EventPump& pump_;
  SpeechControl& speech_;
  std::uint64_t closedMark_ = 0;
  spoken::History history_;
};
