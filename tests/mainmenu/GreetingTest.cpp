// The main menu's greeting: the hour ranges and the recording each greeting plays.
#include <gtest/gtest.h>

#include "Greeting.h"

// Tests the hours on both sides of each change of greeting (4 and 5, 11 and 12, 18 and 19), plus
// midnight and 23. The recording is looked up from the greeting's text, not from the hour, so each
// row runs both lookups in sequence.
TEST(GreetingTest, HourRangesAndTheirPrompts) {
  struct Case {
    int hour;
    const char* text;
    const char* prompt;
  };
  for (const Case& c : {Case{0, "Boa Noite!", "Boa Noite.mp3"}, Case{4, "Boa Noite!", "Boa Noite.mp3"},
                        Case{5, "Bom dia!", "Bom Dia.mp3"}, Case{11, "Bom dia!", "Bom Dia.mp3"},
                        Case{12, "Boa Tarde!", "Boa Tarde.mp3"}, Case{15, "Boa Tarde!", "Boa Tarde.mp3"},
                        Case{18, "Boa Tarde!", "Boa Tarde.mp3"}, Case{19, "Boa Noite!", "Boa Noite.mp3"},
                        Case{23, "Boa Noite!", "Boa Noite.mp3"}}) {
    EXPECT_EQ(GreetingForHour(c.hour), c.text) << c.hour;
    EXPECT_EQ(GreetingPromptFor(GreetingForHour(c.hour)), c.prompt) << c.hour;
  }
}
