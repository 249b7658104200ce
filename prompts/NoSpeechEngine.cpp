// The speech engine of a build made without a synthesiser: every text fails,
// so the keys that speak play their screen's error recording.
#include "SpeechEngine.h"

namespace {
class NoSpeechEngine : public SpeechEngine {
 public:
  SpeechSound Synthesize(const std::string&, double, bool = true) override {
    throw SpeechError("Este Vozinda foi feito sem o sintetizador de voz.");
  }
};
}  // namespace

std::unique_ptr<SpeechEngine> MakeSpeechEngine() { return std::make_unique<NoSpeechEngine>(); }
