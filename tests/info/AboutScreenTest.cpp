// The about screen: the text it shows from its file, its prompts, its keys and
// menu, and a failure to read the file.
#include <QAction>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <filesystem>
#include <sys/stat.h>

#include "AboutText.h"
#include "Heard.h"
#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit5.h"

namespace {

// What an undisturbed opening speaks, in order and without start times, for tests that compare it
// with FilesOf.
const std::vector<std::string> kOpening = {"Sobre este software.mp3", "Sobre.mp3"};

// The first list is taken by value, so appending to it leaves a shared constant such as kOpening
// unchanged.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// Each test puts its bytes in the tree with WriteAbout before it opens Form5, since the file is
// read anew at each opening. ShowModal returns only once the screen has closed, so whatever must
// happen while it is open is scheduled on the clock first.
class AboutScreenTest : public ScreenTest {
 protected:
  void WriteAbout(const std::string& bytes) { audio->Add("Sobre", "sobre.txt", bytes); }
  // toPlainText puts a line break between any two blocks, so this suits lines short enough to stay
  // in one block. A line held in pieces is compared through Memo1->Text() instead.
  QString Shown() const { return Form5->Memo1->toPlainText(); }
};

// The file is raw bytes as stored on disk, while the expected text is UTF-8, so a case can state
// both sides of the decoding.
struct ShownCase {
  const char* what;
  std::string file;
  const char* shown;  // UTF-8
};

// GoogleTest calls this to name the parameter in its messages, in place of a dump of the
// structure's bytes.
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.what; }

class AboutTextShownTest : public AboutScreenTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(AboutTextShownTest, ShowsTheFilesLinesAsLinesThenPlaysBothPrompts) {
  WriteAbout(GetParam().file);
  // Each recording lasts 1000 on the test clock, so the two prompts, started at 1000 and 2000,
  // have both ended by 3000 and the close at 5000 cuts neither.
  clock.At(5000, [] { Form5->Close(); });
  Form5->ShowModal();
  EXPECT_EQ(Shown(), QString::fromUtf8(GetParam().shown));
  EXPECT_EQ(Heard(media, Form5->MediaPlayer1),
            (std::vector<std::string>{"Sobre este software.mp3@1000", "Sobre.mp3@2000"}));
  EXPECT_EQ(failureBoxes, 0);
  EXPECT_FALSE(leftScreenOpen);
}

// A lone CR vanishes without splitting its line, so "do\ris" shows as "dois", and the last line
// break adds no empty line. Ctrl+Z at the start of a line ends the text. Its literal is split in
// two because "d" is a hexadecimal digit and would otherwise become part of the \x1A escape. In
// Windows-1252, byte E3 is "ã" and 80 is "€".
INSTANTIATE_TEST_SUITE_P(
    Files, AboutTextShownTest,
    ::testing::Values(ShownCase{"ThreeWords", "um\ndois\ntres\n", "um\ndois\ntres"},
                      ShownCase{"Empty", "", ""},
                      ShownCase{"CrLfAndLoneCr", "um\r\ndo\ris\r\ntres\r", "um\ndois\ntres"},
                      ShownCase{"CtrlZ", "um\n\x1A" "dois\n", "um"},
                      ShownCase{"Windows1252", "Vers\xE3o 1.0 \x80\n", "Versão 1.0 €"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AboutScreenTest, ALongTextShowsItsBeginningWithoutScrollBars) {
  std::string text;
  for (int line = 0; line < 200; ++line) text += "Linha " + std::to_string(line) + " do texto sobre o Vozinda\r\n";
  WriteAbout(text);
  // Both start at values that the checks below reject, so the test fails if the scheduled step
  // never runs.
  int firstVisible = -1;
  bool scrollBarShown = true;
  // Measured while the screen is open: after the close the scroll bar would count as not visible
  // whatever its policy.
  clock.At(5000, [&] {
    // The block under a point just inside the top left corner is the first one in view.
    firstVisible = Form5->Memo1->cursorForPosition({5, 5}).blockNumber();
    scrollBarShown = Form5->Memo1->verticalScrollBar()->isVisible();
    Form5->Close();
  });
  Form5->ShowModal();
  // 200 lines make 200 blocks: the CR LF after the last one opens no further block.
  EXPECT_EQ(Form5->Memo1->blockCount(), 200);
  EXPECT_EQ(firstVisible, 0);
  EXPECT_FALSE(scrollBarShown);
  EXPECT_FALSE(Form5->Memo1->isEnabled());
}

// A long text takes a while to lay out: the screen is heard before its text arrives.
TEST_F(AboutScreenTest, TheRecordingStartsBeforeTheTextGoesIntoTheField) {
  WriteAbout("um\ndois\n");
  std::vector<std::string> heardWhenShown;
  QObject::connect(Form5->Memo1, &QPlainTextEdit::textChanged, Form5, [&] {
    // Emptying the field signals a change too, hence the test for text. Each later change
    // overwrites the list, so it ends as what had been started by the last insertion: the first
    // recording alone, with "Sobre.mp3" still to come.
    if (!Form5->Memo1->toPlainText().isEmpty()) heardWhenShown = FilesOf(Form5->MediaPlayer1);
  });
  clock.At(5000, [] { Form5->Close(); });
  Form5->ShowModal();
  EXPECT_EQ(heardWhenShown, std::vector<std::string>{"Sobre este software.mp3"});
  EXPECT_EQ(Shown(), "um\ndois");
}

// Bytes the text file may hold that are no line break: a NUL is a character like
// any other, and a line longer than the field's pieces is held whole, in pieces.
TEST_F(AboutScreenTest, ANulByteAndAVeryLongLineAreShownWhole) {
  // Longer than a block of the field may be, so it has to be split.
  const std::string line(20000, 'x');
  // The length 8 is given because the constructor would otherwise stop at the NUL: two letters,
  // the NUL, four letters and the line break.
  WriteAbout(std::string("um\0dois\n", 8) + line + "\nfim\n");
  clock.At(5000, [] { Form5->Close(); });
  Form5->ShowModal();
  EXPECT_EQ(Form5->Memo1->Text(), QString("um") + QChar(0) + "dois\n" + QString::fromStdString(line) + "\nfim");
  // The file has three lines, so a fourth block can only come from splitting the long one.
  EXPECT_GT(Form5->Memo1->blockCount(), 3);  // the long line is laid out in pieces, not as one block
}

// A text of many pieces of the reading goes into the field a piece at a time,
// the keys answered in between: a key pressed once the first piece shows is
// answered while the rest is still to come. "R" lets the reading go on to the
// end; "F" ends it and closes the screen with part of the text in.
struct ReadingKeyCase {
  // The key is given in lower case. With wholeText false, the test expects the field to hold some
  // of the lines but not all of them.
  const char* what;
  char key;
  std::vector<std::string> heard;
  bool wholeText;
};

void PrintTo(const ReadingKeyCase& c, std::ostream* os) { *os << c.what; }

class AboutReadingKeyTest : public AboutScreenTest, public ::testing::WithParamInterface<ReadingKeyCase> {};

TEST_P(AboutReadingKeyTest, KeysAreAnsweredWhileALongTextIsRead) {
  const ReadingKeyCase& c = GetParam();
  std::string text;
  for (int line = 0; line < 30000; ++line) text += "Linha " + std::to_string(line) + " do texto sobre o Vozinda\r\n";
  WriteAbout(text);  // about 1 MB
  bool pressed = false;
  // Runs at every change of the field, but queues the key only once, at the first change that
  // leaves text in it. The flag is set before the key is queued, so later pieces send no second
  // key.
  const QMetaObject::Connection first = QObject::connect(Form5->Memo1, &QPlainTextEdit::textChanged, Form5, [&] {
    if (pressed || Form5->Memo1->document()->isEmpty()) return;
    pressed = true;
    // Qt's code for a letter key is that of the upper-case letter, so 'r' is sent as key code 0x52
    // with the text "r".
    QueueKey(QChar(c.key).toUpper().unicode(), QString(QChar(c.key)));
  });
  // Ends the "R" case, where the key leaves the screen open. "F" has closed it long before.
  clock.At(9000, [] { Form5->Close(); });
  Form5->ShowModal();
  // The handler refers to this test's local variables and Form5 is still in use afterwards, so it
  // must not stay connected once they are gone.
  QObject::disconnect(first);
  EXPECT_TRUE(pressed);
  EXPECT_EQ(Heard(media, Form5->MediaPlayer1), c.heard);
  const int lines = Form5->Memo1->blockCount();
  if (c.wholeText) {
    EXPECT_EQ(lines, 30000);
    QString whole = QString::fromStdString(text).replace("\r\n", "\n");
    whole.chop(1);  // the last line break
    // Compared inside EXPECT_TRUE so that a mismatch does not print two texts of about 1 MB each.
    EXPECT_TRUE(Form5->Memo1->Text() == whole);
  } else {
    // More than one block shows that reading had begun, fewer than 30000 that the key stopped it.
    EXPECT_GT(lines, 1);
    EXPECT_LT(lines, 30000);
  }
  EXPECT_FALSE(leftScreenOpen);
}

// Both keys come while the first recording plays, from 1000 to 2000. The answer to "R" follows the
// whole opening, at 3000. "F" is heard at 2000 and ends the reading, so "Sobre.mp3" is never
// played.
INSTANTIATE_TEST_SUITE_P(
    Keys, AboutReadingKeyTest,
    ::testing::Values(
        ReadingKeyCase{"RepeatGoesOnReading", 'r',
                       {"Sobre este software.mp3@1000", "Sobre.mp3@2000", "Sobre.mp3@3000"}, true},
        ReadingKeyCase{"CloseEndsTheReading", 'f', {"Sobre este software.mp3@1000", "Fechar.mp3@2000"}, false}),
    [](const auto& info) { return std::string(info.param.what); });

// The clock runs on from one opening to the next: the second begins at 5000, when the first was
// closed, and 9000 is counted from the start of the test. Showing "dois" alone proves that the new
// text replaces the old one instead of following it.
TEST_F(AboutScreenTest, EachOpeningReadsTheFileAnewAndSpeaksAgain) {
  WriteAbout("um\n");
  clock.At(5000, [] { Form5->Close(); });
  Form5->ShowModal();
  WriteAbout("dois\n");
  clock.At(9000, [] { Form5->Close(); });
  Form5->ShowModal();
  EXPECT_EQ(Shown(), "dois");
  EXPECT_EQ(Heard(media, Form5->MediaPlayer1),
            (std::vector<std::string>{"Sobre este software.mp3@1000", "Sobre.mp3@2000",
                                      "Sobre este software.mp3@5000", "Sobre.mp3@6000"}));
}

// A case uses either character or key: a character other than 0 is typed and key is ignored, while
// 0 presses key. An empty spoken list means that the key is passed over in silence.
struct AboutKeyCase {
  const char* what;
  char character;  // typed, or 0 to press key
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::vector<std::string> spoken;  // after the opening prompts
  bool closes;
};

void PrintTo(const AboutKeyCase& c, std::ostream* os) { *os << c.what; }

class AboutKeyTest : public AboutScreenTest, public ::testing::WithParamInterface<AboutKeyCase> {};

TEST_P(AboutKeyTest, EachKeyRepeatsClosesOrAnswersWithTheError) {
  const AboutKeyCase& c = GetParam();
  // By 5000 both opening prompts have ended, so the answer has nothing to wait for. No close is
  // scheduled: a key that does not close the screen leaves that to the fixture, which
  // leftScreenOpen records.
  clock.At(5000, [&c] {
    if (c.character)
      Type(c.character, c.modifiers);
    else
      Press(c.key, c.modifiers);
  });
  Form5->ShowModal();  // returns when the key closed it, or when the fixture had to
  EXPECT_EQ(FilesOf(Form5->MediaPlayer1), Concat(kOpening, c.spoken));
  EXPECT_EQ(leftScreenOpen, !c.closes);
  if (c.closes) {
    EXPECT_EQ(clock.Now(), 5000u);  // closes at once; the prompt plays on
  }
  // Holds for the closing keys as well: "Fechar.mp3" must not be cut short when its screen goes
  // away.
  for (const auto& play : media.plays()) EXPECT_FALSE(play.cutAt) << play.file;
}

// Caps Lock is the upper-case letter without the Shift modifier. Esc is answered with the error
// like any key without a command and does not close the screen, whereas Tab and F13 are expected
// to say nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, AboutKeyTest,
    ::testing::Values(AboutKeyCase{"r", 'r', {}, Qt::NoModifier, {"Sobre.mp3"}, false},
                      AboutKeyCase{"CapsLockR", 'R', {}, Qt::NoModifier, {"Sobre.mp3"}, false},
                      AboutKeyCase{"ShiftR", 'R', {}, Qt::ShiftModifier, {"Sobre.mp3"}, false},
                      AboutKeyCase{"f", 'f', {}, Qt::NoModifier, {"Fechar.mp3"}, true},
                      AboutKeyCase{"ShiftF", 'F', {}, Qt::ShiftModifier, {"Fechar.mp3"}, true},
                      AboutKeyCase{"AltR", 'r', {}, Qt::AltModifier, {"Sobre.mp3"}, false},
                      AboutKeyCase{"x", 'x', {}, Qt::NoModifier, {"erro.mp3"}, false},
                      AboutKeyCase{"s", 's', {}, Qt::NoModifier, {"erro.mp3"}, false},
                      AboutKeyCase{"digit", '7', {}, Qt::NoModifier, {"erro.mp3"}, false},
                      AboutKeyCase{"Enter", 0, Qt::Key_Return, Qt::NoModifier, {"erro.mp3"}, false},
                      AboutKeyCase{"Esc", 0, Qt::Key_Escape, Qt::NoModifier, {"erro.mp3"}, false},
                      AboutKeyCase{"Tab", 0, Qt::Key_Tab, Qt::NoModifier, {}, false},
                      AboutKeyCase{"F13", 0, Qt::Key_F13, Qt::NoModifier, {}, false}),
    [](const auto& info) { return std::string(info.param.what); });

struct WaitingKeyCase {
  const char* what;
  char character;
  Qt::KeyboardModifiers modifiers;
  const char* spoken;
};

void PrintTo(const WaitingKeyCase& c, std::ostream* os) { *os << c.what; }

class AboutWaitingKeyTest : public AboutScreenTest, public ::testing::WithParamInterface<WaitingKeyCase> {};

// Pressed while the opening's last prompt plays, the answer waits for it to end
// and cuts nothing.
TEST_P(AboutWaitingKeyTest, AnswersDuringAPromptWaitForItAndCutNothing) {
  const WaitingKeyCase& c = GetParam();
  // Half way through "Sobre.mp3", which plays from 2000 to 3000, so the answer is expected at 3000
  // and not at 2500.
  clock.At(2500, [&c] { Type(c.character, c.modifiers); });
  clock.At(9000, [] { Form5->Close(); });
  Form5->ShowModal();
  EXPECT_EQ(Heard(media, Form5->MediaPlayer1),
            (std::vector<std::string>{"Sobre este software.mp3@1000", "Sobre.mp3@2000",
                                      std::string(c.spoken) + "@3000"}));
  EXPECT_FALSE(leftScreenOpen);
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutWaitingKeyTest,
                         ::testing::Values(WaitingKeyCase{"RepetirCommand", 'r', Qt::NoModifier, "Sobre.mp3"},
                                           WaitingKeyCase{"ShiftR", 'R', Qt::ShiftModifier, "Sobre.mp3"},
                                           WaitingKeyCase{"KeyWithoutCommand", 'x', Qt::NoModifier, "erro.mp3"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AboutScreenTest, MenuCommandsRepeatAndClose) {
  // The commands are 2000 apart, so the repeated prompt, over at 6000, has ended before the close
  // command speaks.
  clock.At(5000, [] { Form5->MenuAction("Repetir1")->trigger(); });
  clock.At(7000, [] { Form5->MenuAction("Fechar1")->trigger(); });
  Form5->ShowModal();
  EXPECT_FALSE(leftScreenOpen);
  EXPECT_EQ(Heard(media, Form5->MediaPlayer1),
            (std::vector<std::string>{"Sobre este software.mp3@1000", "Sobre.mp3@2000", "Sobre.mp3@5000",
                                      "Fechar.mp3@7000"}));
}

TEST_F(AboutScreenTest, FDuringTheOpeningPromptsSpeaksFecharAndClosesAfterThem) {
  // Falls in the middle of the first recording, from 1000 to 2000. No close is scheduled here, so
  // the key alone has to end ShowModal.
  clock.At(1500, [] { Type('f'); });
  Form5->ShowModal();
  EXPECT_FALSE(leftScreenOpen);
  EXPECT_FALSE(Form5->isVisible());
  EXPECT_EQ(clock.Now(), 3000u);  // once the announcement has started its last prompt
  // Fechar waits out the prompt it interrupted and is heard whole before the announcement goes on.
  EXPECT_EQ(Heard(media, Form5->MediaPlayer1),
            (std::vector<std::string>{"Sobre este software.mp3@1000", "Fechar.mp3@2000", "Sobre.mp3@3000"}));
}

TEST_F(AboutScreenTest, AMissingPromptPlaysTheErrorRecording) {
  audio->Remove("Sobre", "Sobre este software.mp3");
  clock.At(5000, [] { Form5->Close(); });
  Form5->ShowModal();
  // The error recording takes the place of the missing one and the opening goes on to its next
  // prompt. No message box appears, unlike when the text file cannot be read.
  EXPECT_EQ(FilesOf(Form5->MediaPlayer1), (std::vector<std::string>{"erro.mp3", "Sobre.mp3"}));
  EXPECT_EQ(failureBoxes, 0);
}

// breakFile changes the tree after a first, successful opening; shown is the exact text of the one
// message box expected.
struct FailureCase {
  const char* what;
  std::function<void(AudioTree&)> breakFile;
  const char* shown;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class AboutFailureTest : public AboutScreenTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AboutFailureTest, ShowsTheMessageSkipsThePromptsAndStaysOpen) {
  // A first opening with a good file leaves text in the field. Without it, the empty field checked
  // at the end would prove nothing.
  WriteAbout("texto anterior\n");
  clock.At(5000, [] { Form5->Close(); });
  Form5->ShowModal();
  // Drops the first opening's recordings, so the check for silence below sees the failed opening
  // alone.
  media.ClearHistory();

  GetParam().breakFile(*audio);
  bool openAfterwards = false;
  // Counted from now, since the clock already stands at 5000 after the first opening.
  clock.After(5000, [&] {
    // Read before closing, to tell a screen that stayed open from one that the failure had closed.
    openAfterwards = Form5->isVisible();
    Form5->Close();
  });
  Form5->ShowModal();
  EXPECT_EQ(failureTexts, QStringList{GetParam().shown});
  EXPECT_EQ(Shown(), "");  // emptied before the failed read
  // Not even the error recording is played: the failure is told by the message box alone.
  EXPECT_TRUE(FilesOf(Form5->MediaPlayer1).empty());
  EXPECT_TRUE(openAfterwards);
}

// Each case leaves something different at the file's path. A FIFO with no writer would block a
// plain open for reading, and /dev/zero never ends, so both must be refused without reading them
// to the end.
INSTANTIATE_TEST_SUITE_P(
    Failures, AboutFailureTest,
    ::testing::Values(
        FailureCase{"MissingFile", [](AudioTree& a) { a.Remove("Sobre", "sobre.txt"); }, "File not found."},
        FailureCase{"MissingFolder",
                    [](AudioTree& a) { std::filesystem::remove_all(a.root() / "Audio" / "Comandos" / "Sobre"); },
                    "Invalid filename."},
        FailureCase{"FolderInItsPlace",
                    [](AudioTree& a) {
                      a.Remove("Sobre", "sobre.txt");
                      // The file has to be removed first, as a directory cannot be created over
                      // it.
                      std::filesystem::create_directory(a.PathOf("Sobre", "sobre.txt"));
                    },
                    "File access denied."},
        FailureCase{"FifoInItsPlace",
                    [](AudioTree& a) {
                      a.Remove("Sobre", "sobre.txt");
                      // ASSERT_EQ returns from this lambda only, so the test itself would carry on
                      // after a failed mkfifo.
                      ASSERT_EQ(::mkfifo(a.PathOf("Sobre", "sobre.txt").c_str(), 0600), 0);
                    },
                    "File access denied."},
        FailureCase{"LinkToDevZero",
                    [](AudioTree& a) {
                      a.Remove("Sobre", "sobre.txt");
                      std::filesystem::create_symlink("/dev/zero", a.PathOf("Sobre", "sobre.txt"));
                    },
                    "File access denied."},
        FailureCase{"TooLarge",
                    [](AudioTree& a) {
                      // One byte over the limit, the smallest size to be refused. resize_file
                      // fills the added length with zero bytes.
                      std::filesystem::resize_file(a.PathOf("Sobre", "sobre.txt"), kMaxTextFileBytes + 1);
                    },
                    "File too large: more than 16 MB."}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AboutScreenTest, AfterAFailedReadTheKeysStillWork) {
  audio->Remove("Sobre", "sobre.txt");
  clock.At(5000, [] { Type('r'); });
  clock.At(7000, [] { Type('f'); });
  Form5->ShowModal();
  EXPECT_EQ(failureBoxes, 1);
  EXPECT_FALSE(leftScreenOpen);
  // The failed read skips the opening prompts, so "Sobre.mp3" at 5000 is the answer to "R" and the
  // first thing heard.
  EXPECT_EQ(Heard(media, Form5->MediaPlayer1), (std::vector<std::string>{"Sobre.mp3@5000", "Fechar.mp3@7000"}));
}

TEST_F(AboutScreenTest, OpenedFromTheMainMenuItSpeaksAndTheMainMenuStaysSilentAfter) {
  // A fixed hour keeps the run from depending on the time of day.
  main().HourNow = [] { return 9; };
  WriteAbout("um\ndois\n");
  // Late enough for the main menu's eight recordings to have ended, so the about screen speaks at
  // once, at 20000.
  clock.At(20000, [this] { QTest::mouseClick(main().Sobre, Qt::LeftButton); });
  clock.At(25000, [] { Type('f'); });
  StartProgram();
  EXPECT_EQ(Shown(), "um\ndois");
  EXPECT_EQ(Heard(media, Form5->MediaPlayer1),
            (std::vector<std::string>{"Sobre este software.mp3@20000", "Sobre.mp3@21000", "Fechar.mp3@25000"}));
  // Counted after the about screen has closed: a ninth recording would mean that the main menu
  // spoke again on getting the focus back.
  EXPECT_EQ(FilesOf(main().MediaPlayer1).size(), 8u);  // its announcement only
  EXPECT_EQ(QApplication::activeWindow(), &main());
  EXPECT_FALSE(leftScreenOpen);
}
