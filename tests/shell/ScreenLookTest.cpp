// The zoom steps, the colour schemes and their contrast, the caret's width and
// the look as read back from the settings file.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ScreenLook.h"

using namespace screenlook;

namespace {

// A zoom in percent and the step that ZoomIn and ZoomOut give from it; nullopt means there is no
// step that way.
struct StepCase {
  int from;
  std::optional<int> in;
  std::optional<int> out;
};

const StepCase kSteps[] = {
    {75, 100, std::nullopt},   // the smallest step: nothing below it
    {100, 125, 75},
    {125, 150, 100},
    {150, 200, 125},
    {200, 250, 150},
    {250, 300, 200},
    {300, std::nullopt, 250},  // the largest
    {110, 125, 100},           // between two steps, the nearest ones either way
    {50, 75, std::nullopt},
    {400, std::nullopt, 300},
};

TEST(ZoomSteps, GoUpAndDownOneStepAndStopAtEitherEnd) {
  for (const StepCase& c : kSteps) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(ZoomIn(c.from), c.in);
    EXPECT_EQ(ZoomOut(c.from), c.out);
  }
}

// As many different prompts as steps means that no two steps share a recording. A percentage that
// is not a step, such as 110, has an empty prompt.
TEST(ZoomSteps, EachStepIsSaidByARecordingOfItsOwn) {
  std::set<std::string> prompts;
  for (int step : kZoomSteps) prompts.insert(ZoomPrompt(step));
  EXPECT_EQ(prompts.size(), kZoomSteps.size());
  EXPECT_EQ(ZoomPrompt(150), "Tamanho 150 por cento.mp3");
  EXPECT_EQ(ZoomPrompt(75), "Tamanho 75 por cento.mp3");
  EXPECT_EQ(ZoomPrompt(110), "");
}

// 35 at 125 per cent is 43.75 and becomes 44, at 75 per cent it is 26.25 and becomes 26. An exact
// half goes up: 27 at 150 per cent is 40.5 and becomes 41.
TEST(ZoomSteps, LengthsRoundToTheNearestPixel) {
  const struct {
    int pixels, percent, scaled;
  } cases[] = {{35, 100, 35}, {35, 125, 44}, {35, 75, 26}, {985, 300, 2955}, {27, 150, 41}, {1, 75, 1}, {0, 300, 0}};
  for (const auto& c : cases) EXPECT_EQ(Scaled(c.pixels, c.percent), c.scaled) << c.pixels << " at " << c.percent;
}

struct ContrastCase {
  Colour a, b;
  double ratio;
};

// The ratio is (lighter + 0.05) / (darker + 0.05), so white on black is 1.05 / 0.05 = 21 and equal
// colours give 1. Yellow has a luminance of 0.2126 + 0.7152 = 0.9278, hence 0.9778 / 0.05 =
// 19.556.
TEST(Contrast, FollowsTheRelativeLuminanceOfSrgbColours) {
  const ContrastCase cases[] = {
      {{0, 0, 0}, {255, 255, 255}, 21.0},
      {{255, 255, 255}, {0, 0, 0}, 21.0},        // either way round
      {{12, 200, 99}, {12, 200, 99}, 1.0},
      {{255, 255, 0}, {0, 0, 0}, 19.556},
      {{119, 119, 119}, {255, 255, 255}, 4.478},  // the grey that just fails the ordinary 4.5:1
      {{0, 0, 255}, {0, 0, 0}, 2.444},            // dark blue on black: far too little
      {{255, 0, 0}, {255, 255, 255}, 3.998},
  };
  // The tolerance covers the rounding of the expected values and is still narrow enough to tell
  // 4.478 from 4.5.
  for (const ContrastCase& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005);
}

TEST(Schemes, StartYellowOnBlackAndEachHasEnoughContrast) {
  EXPECT_EQ(Schemes().front().id, SchemeId::YellowOnBlack);
  EXPECT_EQ(Look{}.scheme, SchemeId::YellowOnBlack);
  EXPECT_EQ(Look{}.zoom, 100);
  std::set<std::string> names, prompts;
  for (const Scheme& scheme : Schemes()) {
    SCOPED_TRACE(scheme.settingName);
    EXPECT_GE(ContrastRatio(scheme.text, scheme.background), kLeastContrast);
    // The addresses are compared: SchemeFor must refer to the entry in the list itself, not to an
    // equal copy.
    EXPECT_EQ(&SchemeFor(scheme.id), &scheme);
    names.insert(scheme.settingName);
    prompts.insert(scheme.prompt);
  }
  // A name shared by two schemes could not say which of them was stored, and a shared prompt could
  // not say which was chosen.
  EXPECT_EQ(names.size(), Schemes().size());
  EXPECT_EQ(prompts.size(), Schemes().size());
}

TEST(Schemes, StepInTheirOrderAndComeRound) {
  const SchemeId order[] = {SchemeId::YellowOnBlack, SchemeId::WhiteOnBlack, SchemeId::BlackOnWhite,
                            SchemeId::BlackOnYellow, SchemeId::YellowOnBlack};
  // Compares neighbouring pairs, so the first scheme stands again at the end of the list to check
  // the step from the last one back.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) EXPECT_EQ(NextScheme(order[i]), order[i + 1]) << i;
}

// The widths follow 4 pixels at 100 per cent: 125 gives 5 and 300 gives 12. At 75 that would be 3,
// and the lower limit keeps it at 4.
TEST(CaretAndFrame, AreAtLeastFourPixelsAndGrowWithTheZoom) {
  const struct {
    int percent, width;
  } cases[] = {{75, 4}, {100, 4}, {125, 5}, {150, 6}, {200, 8}, {300, 12}};
  for (const auto& c : cases) {
    EXPECT_EQ(CaretWidth(c.percent), c.width) << c.percent;
    EXPECT_EQ(FocusFrameWidth(c.percent), c.width) << c.percent;
  }
}

// A stored zoom has to be one of the steps. 110 goes to 100 as the default, not as the nearest
// step, so 3000 gives 100 as well and not 300.
TEST(KeptLook, ABadValueGivesTheDefault) {
  const struct {
    std::optional<int> stored;
    int zoom;
  } zooms[] = {{150, 150}, {75, 75}, {300, 300}, {110, 100}, {0, 100}, {-200, 100}, {3000, 100}, {std::nullopt, 100}};
  // The -1 is just the label in the failure message for a setting that was not stored.
  for (const auto& c : zooms) EXPECT_EQ(ZoomFromSetting(c.stored), c.zoom) << c.stored.value_or(-1);

  const struct {
    const char* stored;
    SchemeId scheme;
  } schemes[] = {{"white-on-black", SchemeId::WhiteOnBlack}, {"black-on-white", SchemeId::BlackOnWhite},
                 {"black-on-yellow", SchemeId::BlackOnYellow}, {"yellow-on-black", SchemeId::YellowOnBlack},
                 {"", SchemeId::YellowOnBlack}, {"purple", SchemeId::YellowOnBlack},
                 {"White-On-Black", SchemeId::YellowOnBlack}, {"white-on-black ", SchemeId::YellowOnBlack}};
  // The match is exact in case and in blanks. The quotes in the message make a trailing space
  // visible.
  for (const auto& c : schemes) EXPECT_EQ(SchemeFromSetting(c.stored), c.scheme) << '"' << c.stored << '"';
}

}  // namespace
