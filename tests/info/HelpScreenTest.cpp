// The help screen: the help recording at each opening, and how each way of
// closing silences it.
#include <QTest>

#include "Heard.h"
#include "ScreenTest.h"
#include "Unit6.h"

namespace {
using Sounds = std::vector<std::string>;

// Opens the modal help screen under different endings and checks which recordings its player
// sounded, and when. ShowModal blocks, so a test first queues its key, click or close with
// clock.At, then calls ShowModal, and then compares what happened. Heard turns the fake device's
// plays into strings with their start and cut times, so one comparison covers both order and
// timing. The clock, the device and the failure records belong to the fixture and carry over from
// one opening to the next within a test.
std::vector<std::string> HelpHeard(const FakeMediaDevice& media) { return Heard(media, Form6->MediaPlayer1); }
}  // namespace

class HelpScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The tests act at most 6000 after an opening, far short of this length, so the recording is
    // still sounding when it is cut.
    media.SetLength("help_file.mp3", 600000);
  }
};

struct HelpKeyCase {
  const char* what;
  char character;  // typed, or 0 to press key
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool closes;
};

void PrintTo(const HelpKeyCase& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class HelpKeyTest : public HelpScreenTest, public ::testing::WithParamInterface<HelpKeyCase> {};

TEST_P(HelpKeyTest, FSilencesTheHelpAndClosesOtherKeysAreIgnored) {
  const HelpKeyCase& c = GetParam();
  clock.At(5000, [&c] {
    if (c.character)
      Type(c.character, c.modifiers);
    else
      Press(c.key, c.modifiers);
  });
  Form6->ShowModal();  // returns when the key closed it, or when the fixture had to
  EXPECT_EQ(leftScreenOpen, !c.closes);
  // For "f" the help is cut at 5000 and the silent recording starts at the same moment; for "r"
  // the help's play shows no cut.
  const Sounds expected = c.closes ? Sounds{"help_file.mp3@1000 cut@5000", "silencio.wav@5000"}
                                  : Sounds{"help_file.mp3@1000"};
  EXPECT_EQ(HelpHeard(media), expected);
  EXPECT_EQ(failureBoxes, 0);
}

// Either case of F closes, with or without Shift, but the same letter with Alt does not.
INSTANTIATE_TEST_SUITE_P(Keys, HelpKeyTest,
                         ::testing::Values(HelpKeyCase{"f", 'f', {}, Qt::NoModifier, true},
                                           HelpKeyCase{"ShiftF", 'F', {}, Qt::ShiftModifier, true},
                                           HelpKeyCase{"CapsLockF", 'F', {}, Qt::NoModifier, true},
                                           HelpKeyCase{"r", 'r', {}, Qt::NoModifier, false},
                                           HelpKeyCase{"a", 'a', {}, Qt::NoModifier, false},
                                           HelpKeyCase{"digit", '7', {}, Qt::NoModifier, false},
                                           HelpKeyCase{"AltF", 'f', {}, Qt::AltModifier, false},
                                           HelpKeyCase{"Enter", 0, Qt::Key_Return, Qt::NoModifier, false},
                                           HelpKeyCase{"Esc", 0, Qt::Key_Escape, Qt::NoModifier, false},
                                           HelpKeyCase{"Tab", 0, Qt::Key_Tab, Qt::NoModifier, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(HelpScreenTest, ClickingEitherTextLineClosesClickingTheTitleDoesNothing) {
  struct Case {
    ClickLabel* label;
    bool closes;
  };
  for (const Case& c : {Case{Form6->Label2, false}, Case{Form6->Label1, true}, Case{Form6->Label3, true}}) {
    // The three openings share one fixture, so the plays and leftScreenOpen of the previous case
    // must go, or they would count for this one.
    media.ClearHistory();
    leftScreenOpen = false;
    // The clock has moved on since the last case, so the expected times are built from its
    // reading: opened at 10000, the click comes at 13000.
    const std::uint32_t opened = clock.Now();
    const std::uint32_t clicked = opened + 3000;
    clock.At(clicked, [&c] { QTest::mouseClick(c.label, Qt::LeftButton); });
    Form6->ShowModal();
    const std::string name = c.label->objectName().toStdString();
    EXPECT_EQ(leftScreenOpen, !c.closes) << name;
    const std::string start = "help_file.mp3@" + std::to_string(opened);
    const Sounds expected = c.closes ? Sounds{start + " cut@" + std::to_string(clicked),
                                            "silencio.wav@" + std::to_string(clicked)}
                                    : Sounds{start};
    EXPECT_EQ(HelpHeard(media), expected) << name;
  }
}

TEST_F(HelpScreenTest, ClosingFromTheTitleBarSilencesTheHelpToo) {
  clock.At(5000, [] { Form6->close(); });
  Form6->ShowModal();
  EXPECT_FALSE(leftScreenOpen);
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_EQ(HelpHeard(media), (Sounds{"help_file.mp3@1000 cut@5000", "silencio.wav@5000"}));
}

TEST_F(HelpScreenTest, EachOpeningStartsTheHelpFromItsBeginning) {
  clock.At(5000, [] { Type('f'); });
  Form6->ShowModal();
  // The first ShowModal returned at 5000 and the clock stands there, so the second opening starts
  // at 5000 and lasts 500.
  clock.At(5500, [] { Type('f'); });
  Form6->ShowModal();
  // The reopening cuts off what the player still sounded.
  EXPECT_EQ(HelpHeard(media), (Sounds{"help_file.mp3@1000 cut@5000", "silencio.wav@5000 cut@5000",
                                     "help_file.mp3@5000 cut@5500", "silencio.wav@5500"}));
}

TEST_F(HelpScreenTest, AMissingHelpRecordingLeavesTheScreenOpenSilentAndClosable) {
  audio->Remove("Ajuda", "help_file.mp3");
  bool openAfterwards = false;
  // Looked at while the screen is still modal; after ShowModal returns it is closed and would tell
  // nothing.
  clock.At(5000, [&] { openAfterwards = Form6->isVisible(); });
  clock.At(6000, [] { Type('F'); });
  Form6->ShowModal();
  ASSERT_EQ(failureTexts.size(), 1);
  EXPECT_TRUE(failureTexts[0].contains("help_file.mp3")) << failureTexts[0].toStdString();
  EXPECT_TRUE(openAfterwards);
  EXPECT_FALSE(leftScreenOpen);
  EXPECT_EQ(HelpHeard(media), Sounds{"silencio.wav@6000"});
}

TEST_F(HelpScreenTest, AMissingSilentRecordingKeepsFAndClicksFromClosingButNotTheTitleBar) {
  audio->Remove("Ajuda", "silencio.wav");
  bool openAfterKeyAndClick = false;
  clock.At(5000, [] { Type('f'); });
  clock.At(6000, [] { QTest::mouseClick(Form6->Label1, Qt::LeftButton); });
  clock.At(7000, [&] {
    openAfterKeyAndClick = Form6->isVisible();
    Form6->close();
  });
  Form6->ShowModal();
  EXPECT_TRUE(openAfterKeyAndClick);
  EXPECT_FALSE(leftScreenOpen);  // the title bar closed it
  // One failure each for the key, the click and the closing from the title bar, since all three
  // try the silent recording.
  EXPECT_EQ(failureTexts.size(), 3);
  for (const auto& text : failureTexts) EXPECT_TRUE(text.contains("silencio.wav")) << text.toStdString();
  // The failed open has closed the help recording: nothing sounds after the key.
  EXPECT_EQ(HelpHeard(media), Sounds{"help_file.mp3@1000 cut@5000"});
  EXPECT_FALSE(Form6->MediaPlayer1.IsOpen());
}
