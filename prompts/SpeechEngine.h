#pragma once
// The speech synthesiser behind the texts the prompt library cannot hold (a
// typed text, a result, a word): turns a UTF-8 text into samples in memory.
// It plays nothing; the samples become a sound of a screen's player.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The synthesiser or its voice is missing or broken; the message says which.
class SpeechError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Mono 16-bit samples at their own rate.
struct SpeechSound {
  std::vector<std::int16_t> samples;
  int sampleRate = 0;
};

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  // Synthesises the whole text at rate times the prompt library's own speed, with
  // the pause that ends a sentence after it, or none (a piece the rest of its
  // text follows at once). Throws SpeechError when the engine cannot speak.
  virtual SpeechSound Synthesize(const std::string& utf8Text, double rate, bool pauseAtEnd = true) = 0;
};

// The engine this build was made with: the Brazilian Portuguese voice of the
// synthesiser the prompt library was made with, or, in a build without it, an
// engine that always fails. Never throws: a missing voice shows at Synthesize.
std::unique_ptr<SpeechEngine> MakeSpeechEngine();
