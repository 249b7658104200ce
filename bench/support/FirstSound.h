#pragma once
// What the speech benchmarks share: a steady clock in nanoseconds, a mixer
// post-mix hook noting when a sample that is not silence was last mixed, the
// 1 MB text they edit and read, and the figures they print. No measuring here.
#include <SDL_mixer.h>

#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace firstsound {

inline long long NowNs() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// When the mixer last mixed a sample that is not silence.
inline std::atomic<long long> lastSoundNs{0};
// When it first did so since this was set to 0.
inline std::atomic<long long> firstSoundNs{0};

// The post-mix hook (Mix_SetPostMix) that sets lastSoundNs and firstSoundNs.
inline void DetectSound(void*, Uint8* stream, int length) {
  const auto* samples = reinterpret_cast<const Sint16*>(stream);
  for (int i = 0; i < length / 2; ++i)
    if (samples[i] != 0) {
      const long long now = NowNs();
      lastSoundNs = now;
      long long none = 0;
      firstSoundNs.compare_exchange_strong(none, now);
      return;
    }
}

// About 1 MB of Portuguese prose: in paragraphs of a few sentences, or as one paragraph.
inline QString BigText(bool paragraphs = true) {
  const QString sentence = QString::fromUtf8(
      "O editor fala cada tecla digitada, e a leitura segue o cursor de frase em frase até o fim do texto. ");
  QString text;
  while (text.size() < 1'000'000) {
    for (int i = 0; i < 5; ++i) text += sentence;
    if (paragraphs) text += u'\n';
  }
  return text;
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}
inline double Max(const std::vector<double>& v) { return v.empty() ? -1 : *std::max_element(v.begin(), v.end()); }

}  // namespace firstsound
