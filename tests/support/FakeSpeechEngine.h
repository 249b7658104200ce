#pragma once
// A speech engine that synthesises nothing: it records the texts asked for and
// gives each a sound of silence whose length comes from a table at the rate
// asked for (1000 samples a second, so a sample is a millisecond). It can play a missing engine.
#include <map>
#include <string>
#include <vector>

#include "SpeechEngine.h"

class FakeSpeechEngine : public SpeechEngine {
 public:
  static constexpr int kSampleRate = 1000;

  SpeechSound Synthesize(const std::string& utf8Text, double rate, bool pauseAtEnd = true) override {
    if (missing) throw SpeechError("A voz não está instalada.");
    texts.push_back(utf8Text);
    rates.push_back(rate);
    pausesAtEnd.push_back(pauseAtEnd);
    const auto known = lengths.find(utf8Text);
    const std::uint32_t ms = known == lengths.end() ? defaultLengthMs : known->second;
    return {std::vector<std::int16_t>(static_cast<std::size_t>(ms / rate + 0.5), 0), kSampleRate};
  }

  std::vector<std::string> texts;             // every text asked for, in order
  std::vector<double> rates;                  // the speech rate each was asked at
  std::vector<bool> pausesAtEnd;              // whether each was to end with a pause
  std::map<std::string, std::uint32_t> lengths;  // ms per text
  std::uint32_t defaultLengthMs = 2000;
  bool missing = false;
};
