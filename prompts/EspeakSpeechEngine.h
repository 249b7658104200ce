#pragma once
// The speech engine over libespeak-ng: synchronous synthesis into memory
// through its sample callback, never its own sound output, no speech daemon.
// The library keeps one voice per process, so make one of these at a time.
// The library stays set up until the process ends.
//
// Damaged library data can crash the library inside synthesis although it
// reports itself ready, so before its first use here the engine is proved in a
// child process (this program started again, which does only that): it
// synthesises a short text there, and only when that child hands back samples
// is the library set up in this process.
#include <string>

#include "SpeechEngine.h"

class EspeakSpeechEngine : public SpeechEngine {
 public:
  // The rate (words per minute) the prompt library is made at, so both sound alike.
  static constexpr int kLibraryRate = 160;
  // What the child says to prove the engine.
  static constexpr const char* kProbeText = "Vozinda, ação.";

  // Starts the proof of the engine; a missing library data folder or voice,
  // or data that fails the proof, is remembered and reported by Synthesize,
  // so the program goes on without speech.
  explicit EspeakSpeechEngine(const std::string& voice = "pt-br");
  ~EspeakSpeechEngine() override;
  EspeakSpeechEngine(const EspeakSpeechEngine&) = delete;
  EspeakSpeechEngine& operator=(const EspeakSpeechEngine&) = delete;

  SpeechSound Synthesize(const std::string& utf8Text, double rate, bool pauseAtEnd = true) override;

 private:
  // Waits for the proof (once), then sets the library up here; failure_ says why not.
  void Prepare();

  std::string voice_;
  std::string failure_;  // why the engine cannot speak, or empty
  int sampleRate_ = 0;
  bool prepared_ = false;
  int probePid_ = -1;    // the child proving the engine, until its answer is read
  int probeAnswer_ = -1; // the pipe it answers on
};
