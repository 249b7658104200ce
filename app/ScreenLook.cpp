/*
 * Answers questions about zoom and colour schemes from constant tables, with no state that
 * changes. Zoom functions search the ascending kZoomSteps, and scheme functions walk kSchemes,
 * whose order is the stepping order and whose first entry is the fallback. Settings text and
 * numbers come in through the two FromSetting functions, which replace unknown values with a
 * default.
 */
#include "ScreenLook.h"

#include <algorithm>
#include <cmath>

namespace screenlook {
namespace {

// A colour channel of 0..255 as linear light, as sRGB defines it.
double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  // Channel 10 (0.0392) still takes the straight piece, channel 11 (0.0431) the power curve.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Colour c) { return 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue); }

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kYellow{255, 255, 0};

const std::array<Scheme, 4> kSchemes{{
    {SchemeId::YellowOnBlack, "yellow-on-black", "Amarelo sobre preto.mp3", kYellow, kBlack},
    {SchemeId::WhiteOnBlack, "white-on-black", "Branco sobre preto.mp3", kWhite, kBlack},
    {SchemeId::BlackOnWhite, "black-on-white", "Preto sobre branco.mp3", kBlack, kWhite},
    {SchemeId::BlackOnYellow, "black-on-yellow", "Preto sobre amarelo.mp3", kBlack, kYellow},
}};

}  // namespace

std::optional<int> ZoomIn(int percent) {
  // The first step strictly above: both 100 and 110 give 125. The search relies on ascending
  // steps.
  const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), percent);
  if (next == kZoomSteps.end()) return std::nullopt;
  return *next;
}

std::optional<int> ZoomOut(int percent) {
  // The first step not below, so the one before it is strictly smaller: 110 lands on 125 and gives
  // 100.
  const auto at = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), percent);
  if (at == kZoomSteps.begin()) return std::nullopt;
  return *(at - 1);
}

int Scaled(int pixels, int percent) {
  // Multiplying as double avoids int overflow; halves round away from zero, so 5 at 150 is 7.5 and
  // gives 8.
  return static_cast<int>(std::lround(static_cast<double>(pixels) * percent / 100.0));
}

double ContrastRatio(Colour a, Colour b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // Black has luminance 0, so the 0.05 keeps the divisor above zero: 1.05 / 0.05 = 21. Taking max
  // over min makes the argument order irrelevant.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const std::array<Scheme, 4>& Schemes() { return kSchemes; }

const Scheme& SchemeFor(SchemeId id) {
  for (const Scheme& scheme : kSchemes)
    if (scheme.id == id) return scheme;
  return kSchemes.front();
}

SchemeId NextScheme(SchemeId id) {
  for (std::size_t i = 0; i < kSchemes.size(); ++i)
    if (kSchemes[i].id == id) return kSchemes[(i + 1) % kSchemes.size()].id;
  return kSchemes.front().id;
}

std::string ZoomPrompt(int percent) {
  // Each step's recording, in the order of the steps.
  constexpr std::array<const char*, kZoomSteps.size()> kPrompts{
      "Tamanho 75 por cento.mp3",  "Tamanho 100 por cento.mp3", "Tamanho 125 por cento.mp3",
      "Tamanho 150 por cento.mp3", "Tamanho 200 por cento.mp3", "Tamanho 250 por cento.mp3",
      "Tamanho 300 por cento.mp3"};
  // Steps and recordings pair up by index, so a new step needs its recording at the same position.
  for (std::size_t i = 0; i < kZoomSteps.size(); ++i)
    if (kZoomSteps[i] == percent) return kPrompts[i];
  return {};
}

// At 75 the scaled width would be 3 and is held at 4; at 150 it is 6.
int CaretWidth(int percent) { return std::max(4, Scaled(4, percent)); }

int FocusFrameWidth(int percent) { return std::max(4, Scaled(4, percent)); }

int ZoomFromSetting(std::optional<int> stored) {
  if (stored && std::find(kZoomSteps.begin(), kZoomSteps.end(), *stored) != kZoomSteps.end()) return *stored;
  return kNormalZoom;
}

SchemeId SchemeFromSetting(const std::string& stored) {
  for (const Scheme& scheme : kSchemes)
    if (stored == scheme.settingName) return scheme.id;
  return kSchemes.front().id;
}

}  // namespace screenlook
