#pragma once
// The speech engine over libespeak-ng: synchronous synthesis into memory
// through its sample callback, never its own sound output, no speech daemon.
// The library keeps one voice per process, so make one of these at a time.
// The library stays set up until the process ends.
#include <string>

#include "SpeechEngine.h"

class EspeakSpeechEngine : public SpeechEngine {
 public:
  // The rate (words per minute) the prompt library is made at, so both sound alike.
  static constexpr int kLibraryRate = 160;

  // Loads the voice; a missing library data folder or voice is remembered and
  // reported by Synthesize, so the program goes on without speech.
  explicit EspeakSpeechEngine(const std::string& voice = "pt-br");
  EspeakSpeechEngine(const EspeakSpeechEngine&) = delete;
  EspeakSpeechEngine& operator=(const EspeakSpeechEngine&) = delete;

  SpeechSound Synthesize(const std::string& utf8Text, double rate) override;

 private:
  std::string failure_;  // why the engine cannot speak, or empty
  int sampleRate_ = 0;
};
