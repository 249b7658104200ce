#pragma once
// How the screens look for a low-vision user: the zoom steps, the colour
// schemes with their contrast, the caret's and focus frame's widths, what a
// change says, and how the look is kept in the settings file. Applying the
// look to widgets is the screens' part. No Qt.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace screenlook {

// The zoom steps in per cent, smallest first; 100 is the screens' own size.
inline constexpr std::array<int, 7> kZoomSteps{75, 100, 125, 150, 200, 250, 300};
inline constexpr int kNormalZoom = 100;

// The next step up or down from a zoom, or nothing at the end.
std::optional<int> ZoomIn(int percent);
std::optional<int> ZoomOut(int percent);
// A length in pixels at a zoom, rounded to the nearest pixel.
int Scaled(int pixels, int percent);

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Colour&) const = default;
};

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white),
// by the colours' relative luminance in the sRGB space.
double ContrastRatio(Colour a, Colour b);
// The least contrast between text and background a scheme may have.
inline constexpr double kLeastContrast = 7.0;

enum class SchemeId { YellowOnBlack, WhiteOnBlack, BlackOnWhite, BlackOnYellow };

struct Scheme {
  SchemeId id;
  const char* settingName;  // as kept in the settings file
  const char* prompt;       // the recording that says its name
  Colour text;
  Colour background;
};

// The schemes in the order Ctrl+Shift+C steps through them; the first is the default.
const std::array<Scheme, 4>& Schemes();
const Scheme& SchemeFor(SchemeId id);
// The scheme after this one, the last going round to the first.
SchemeId NextScheme(SchemeId id);

// The recording that says a zoom step ("Tamanho 150 por cento.mp3"; none for
// a zoom that is no step), and the one said at either end.
std::string ZoomPrompt(int percent);
inline constexpr const char* kLimitPrompt = "Limite.mp3";

// The caret's width and the focused field's frame at a zoom: 4 pixels at 100 %,
// growing with the zoom and never thinner at a smaller one.
int CaretWidth(int percent);
int FocusFrameWidth(int percent);

// The zoom and scheme as kept in the settings file, and as read back: a value
// that is no step or no scheme's name gives the default.
struct Look {
  int zoom = kNormalZoom;
  SchemeId scheme = SchemeId::YellowOnBlack;
  bool operator==(const Look&) const = default;
};
int ZoomFromSetting(std::optional<int> stored);
SchemeId SchemeFromSetting(const std::string& stored);
inline constexpr const char* kZoomKey = "view/zoom";
inline constexpr const char* kSchemeKey = "view/scheme";

}  // namespace screenlook
