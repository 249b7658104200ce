#include "EspeakSpeechEngine.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>

namespace {
// Where the callback puts the samples of the text being synthesised: synthesis is
// synchronous and on the calling thread, so one buffer per thread is enough.
thread_local std::vector<std::int16_t>* collecting = nullptr;

int Collect(short* samples, int count, espeak_EVENT*) {
  if (collecting && samples && count > 0) collecting->insert(collecting->end(), samples, samples + count);
  return 0;  // go on
}

// The library is set up once per process and left up: ending it and setting it up
// again can hang its own thread. Returns its sample rate, or 0 or less on failure.
int LibrarySampleRate() {
  // DONT_EXIT: a missing data folder must not end the program.
  static const int rate = [] {
    const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (r > 0) espeak_SetSynthCallback(Collect);
    return r;
  }();
  return rate;
}
}  // namespace

EspeakSpeechEngine::EspeakSpeechEngine(const std::string& voice) {
  sampleRate_ = LibrarySampleRate();
  if (sampleRate_ <= 0) {
    failure_ = "O sintetizador de voz não pôde ser iniciado.";
    return;
  }
  if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
    failure_ = "A voz \"" + voice + "\" do sintetizador não está instalada.";
    return;
  }
}

SpeechSound EspeakSpeechEngine::Synthesize(const std::string& utf8Text, double rate) {
  if (!failure_.empty()) throw SpeechError(failure_);
  // The engine's own rate keeps the pitch; it goes past its nominal 450 words a minute
  // (3.0 times the library's 160) by speeding its sound up.
  const int wordsPerMinute = std::clamp(static_cast<int>(kLibraryRate * rate + 0.5), espeakRATE_MINIMUM, 3 * espeakRATE_MAXIMUM);
  espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
  SpeechSound sound;
  sound.sampleRate = sampleRate_;
  collecting = &sound.samples;
  const espeak_ERROR result = espeak_Synth(utf8Text.c_str(), utf8Text.size() + 1, 0, POS_CHARACTER, 0,
                                           espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
  collecting = nullptr;
  if (result != EE_OK) throw SpeechError("O sintetizador de voz falhou.");
  // The voice opens some words with silence (about 50 ms before "casa"): drop it, so the word is heard at once.
  // A text with nothing to say (punctuation alone) keeps its silence.
  auto& samples = sound.samples;
  const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
  if (first != samples.end()) samples.erase(samples.begin(), first);
  return sound;
}

std::unique_ptr<SpeechEngine> MakeSpeechEngine() { return std::make_unique<EspeakSpeechEngine>(); }
