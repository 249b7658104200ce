// The failure box is heard: its message and how to leave it are said on the
// screen under it once the failure's own prompt has ended; any key but Enter,
// Space or Esc says them again; Enter closes it. Every failure box: a refused
// address, a refused about file, a prompt file that cannot be opened.
#include <QLineEdit>
#include <QMessageBox>
#include <filesystem>

#include "Cp1252.h"
#include "MailDesktop.h"
#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

namespace {

class Keys : public ScreenTest {
 public:
  using ScreenTest::Press;
  using ScreenTest::Type;
  using ScreenTest::TypeText;
};

// Every address is refused before any mail program is asked.
class NoMailDesktop : public MailDesktop {
 public:
  Handler MailHandler() override { return Handler::Missing; }
  std::unique_ptr<Launch> Open(const QUrl&) override { return nullptr; }
};

QMessageBox* Box() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

class FailureBoxSpeechTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Application::SetFailureHook(nullptr);  // the real box, in its own loop on the test's clock
    email->SetMailDesktop(desktop);
    main().HourNow = [] { return 9; };
  }

  // Opens the address screen from the editor and has "semarroba" refused at 40 s.
  void RefuseAnAddress() {
    clock.At(20000, [] { Keys::Type('t'); });
    clock.At(30000, [] { Keys::Press(Qt::Key_V, Qt::AltModifier); });
    clock.At(39000, [] { Keys::TypeText("semarroba"); });
    clock.At(40000, [this] {
      boxText.clear();
      // The box is looked at from inside its own loop.
      clock.After(1, [this] {
        if (QMessageBox* box = Box()) boxText = box->text();
      });
      Keys::Press(Qt::Key_Return);
    });
  }

  // What the editor's player started from a moment on: (start, file or text).
  std::vector<std::pair<std::uint32_t, std::string>> EditorFrom(std::uint32_t from) const {
    std::vector<std::pair<std::uint32_t, std::string>> heard;
    for (const auto& play : media.plays())
      if (play.channel == Texto->MediaPlayer1.Channel() && play.start >= from) heard.emplace_back(play.start, play.file);
    return heard;
  }

  void CloseAllAt(std::uint32_t at) {
    clock.At(at, [] {
      for (int i = 0; i < 3; ++i)
        if (auto* screen = qobject_cast<Screen*>(QApplication::activeModalWidget())) screen->Close();
    });
  }

  NoMailDesktop desktop;
  QString boxText;
};

TEST_F(FailureBoxSpeechTest, TheRefusedAddressIsSaidAfterItsPromptALetterSaysItAgainAndEnterCloses) {
  RefuseAnAddress();
  media.SetLength("Endereco invalido.mp3", 1500);
  QString addressAfter;
  bool boxOpenAfterLetters = false;
  clock.At(45000, [] { Keys::TypeText("abc"); });
  clock.At(46000, [&] {
    boxOpenAfterLetters = Box() != nullptr;
    Keys::Press(Qt::Key_Return);
  });
  clock.At(47000, [&] { addressAfter = email->Edit4->text(); });
  CloseAllAt(50000);
  StartProgram();
  ASSERT_FALSE(boxText.isEmpty());
  const std::string said = Application::FailureSpeech(boxText).toStdString();
  EXPECT_NE(said.find("tecle Enter"), std::string::npos);
  const std::vector<std::pair<std::uint32_t, std::string>> expected = {
      {40000, "Endereco invalido.mp3"}, {41500, said},        // after the prompt, not over it
      {45000, said}, {45000, said}, {45000, said}};           // each letter: the message again, from its start
  EXPECT_EQ(EditorFrom(40000), expected);
  // Answered, the box says no more: what comes next is not kept waiting behind it.
  EXPECT_EQ(media.plays().back().cutAt, std::optional<std::uint32_t>(46000));
  EXPECT_TRUE(boxOpenAfterLetters);
  EXPECT_EQ(addressAfter, "semarroba");  // nothing typed into the box reached the field
  EXPECT_EQ(Texto->Memo1->Text(), "Digite Seu Texto Aqui...\n");
}

// Once the end is asked, keys reach nothing but a failure box still to come:
// the box over the main menu is heard and answered, and then the program ends.
TEST_F(FailureBoxSpeechTest, AFailureBoxAfterTheEndWasAskedTakesItsAnswerAndTheProgramEnds) {
  audio->Remove("Main", "Opcoes.mp3");  // the announcement fails after the welcome
  clock.At(1500, [] { Keys::Type('f'); });  // during the greeting: goodbye, and the end is asked
  bool endAskedUnderTheBox = false;
  clock.At(20000, [&] {
    endAskedUnderTheBox = Box() != nullptr && app().EndRequested() && !app().Ended();
    if (Box()) boxText = Box()->text();
    Keys::Press(Qt::Key_Return);
  });
  bool boxLeftOpen = false;
  clock.At(30000, [&] {
    if (QMessageBox* box = Box()) {
      boxLeftOpen = true;
      box->hide();  // so the test ends
    }
  });
  StartProgram();
  EXPECT_TRUE(endAskedUnderTheBox);
  EXPECT_FALSE(boxLeftOpen) << "Enter did not answer the box";
  EXPECT_TRUE(app().Ended());
  ASSERT_FALSE(boxText.isEmpty());
  const std::vector<std::string> heard = FilesOf(main().MediaPlayer1);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), Application::FailureSpeech(boxText).toStdString());
  EXPECT_NE(std::find(heard.begin(), heard.end(), "Fechar.mp3"), heard.end());
}

struct CloseCase {
  const char* name;
  Qt::Key key;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class FailureBoxCloseTest : public FailureBoxSpeechTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(FailureBoxCloseTest, EnterSpaceAndEscCloseTheBoxAndTheScreenStaysWithItsAddress) {
  RefuseAnAddress();
  QWidget* frontAfter = nullptr;
  clock.At(45000, [&] { Keys::Press(GetParam().key); });
  clock.At(46000, [&] { frontAfter = QApplication::activeModalWidget(); });
  CloseAllAt(50000);
  StartProgram();
  EXPECT_EQ(frontAfter, email);
  EXPECT_EQ(email->Edit4->text(), "semarroba");
}

INSTANTIATE_TEST_SUITE_P(Keys, FailureBoxCloseTest,
                         ::testing::Values(CloseCase{"Enter", Qt::Key_Return}, CloseCase{"Space", Qt::Key_Space},
                                           CloseCase{"Esc", Qt::Key_Escape}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FailureBoxSpeechTest, WithoutAnEngineTheErrorSoundFollowsThePrompt) {
  engine.missing = true;
  RefuseAnAddress();
  clock.At(45000, [] { Keys::Type('x'); });
  clock.At(46000, [] { Keys::Press(Qt::Key_Return); });
  CloseAllAt(50000);
  StartProgram();
  const std::vector<std::pair<std::uint32_t, std::string>> expected = {
      {40000, "Endereco invalido.mp3"}, {41000, "erro.wav"}, {45000, "erro.wav"}};
  EXPECT_EQ(EditorFrom(40000), expected);
}

// A failure with no prompt of its own: the box over the screen that failed is heard on that screen's player.
struct SilentFailureCase {
  const char* name;
  std::function<void(AudioTree&)> spoil;
  char key;                              // opens the screen from the main menu
  std::function<MediaPlayer&()> player;  // where the box is heard
};

void PrintTo(const SilentFailureCase& c, std::ostream* out) { *out << c.name; }

class SilentFailureTest : public FailureBoxSpeechTest, public ::testing::WithParamInterface<SilentFailureCase> {};

TEST_P(SilentFailureTest, TheBoxIsHeard) {
  const SilentFailureCase& c = GetParam();
  c.spoil(*audio);
  clock.At(20000, [&] {
    clock.After(10, [this] {
      if (QMessageBox* box = Box()) boxText = box->text();
    });
    Keys::Type(c.key);
  });
  clock.At(25000, [] { Keys::Press(Qt::Key_Return); });
  CloseAllAt(30000);
  StartProgram();
  ASSERT_FALSE(boxText.isEmpty());
  std::vector<std::string> heard;
  for (const auto& play : media.plays())
    if (play.channel == c.player().Channel() && play.start >= 20000) heard.push_back(play.file);
  EXPECT_EQ(heard, std::vector<std::string>{Application::FailureSpeech(boxText).toStdString()});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SilentFailureTest,
    ::testing::Values(
        SilentFailureCase{"AboutFileRefused",
                          [](AudioTree& tree) {
                            tree.Remove("Sobre", "sobre.txt");
                            std::filesystem::create_directory(tree.PathOf("Sobre", "sobre.txt"));
                          },
                          's', [] () -> MediaPlayer& { return Form5->MediaPlayer1; }},
        SilentFailureCase{"HelpRecordingMissing", [](AudioTree& tree) { tree.Remove("Ajuda", "help_file.mp3"); }, 'a',
                          [] () -> MediaPlayer& { return Form6->MediaPlayer1; }},
        SilentFailureCase{"MainPromptMissing", [](AudioTree& tree) { tree.Remove("Main", "erro.wav"); }, 'x',
                          [] () -> MediaPlayer& { return Main->MediaPlayer1; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
