// The screen framework: shortcut matching before fields, modal opening with one
// activation, deferred closes, failures, focus memory.
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "Screen.h"
#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

namespace {

// A screen with one field, a two-level menu and a talking activation.
class ProbeScreen : public Screen {
 public:
  ProbeScreen(Services& services, QWidget* parent)
      : Screen(parent, "Probe", TitleButtons::SystemMenuOnly),
        player(services.media),
        prompts(PromptSettings::Texto, services.pump, services.speech) {
    SetMainMenu({
        {"Limpar1", "&Limpar", 76, [this] { ran << "Limpar"; }, {}},
        {"Arquivo1", "&Arquivo", 0, nullptr,
         {{"Novo1", "&Novo", 16462, [this] { ran << "Novo"; }, {}},
          {"N1", "-", 0, nullptr, {}},
          {"Copiar1", "&Copiar", 16451, [this] { ran << "Copiar"; }, {}}}},
        {"Repetir1", "&Repetir", 32850, [this] { ran << "Repetir"; }, {}},
        {"Falhar1", "Fa&lhar", 0, [] { throw std::runtime_error("File not found"); }, {}},
    });
    field = AddEdit(Client(), "Edit1", {10, 10, 300, 40}, "inicial", {"Arial", 20});
    second = AddEdit(Client(), "Edit2", {10, 60, 300, 40}, "", {"Arial", 20});
    SetKeyPressHandler(field, [this](std::uint8_t& key) { typed.push_back(key); });
  }

  void FormActivate() override {
    ++activations;
    if (failInActivation) throw std::runtime_error("I/O error 5");
    for (int i = 0; i < announcementLength; ++i) prompts.PlayPrompt("Arquivo.mp3", player);
  }

  MediaPlayer player;
  PromptRoutines prompts;
  QLineEdit* field;
  QLineEdit* second;
  QStringList ran;
  std::vector<std::uint8_t> typed;
  int activations = 0;
  int announcementLength = 0;
  bool failInActivation = false;
};

}  // namespace

class FrameworkTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    probe = new ProbeScreen(services, &main());
    main().ShowMain();  // the main menu speaks until 9000
    media.ClearHistory();
  }
  // Opens the probe at the given time and closes it closeAfter later.
  void OpenProbe(std::uint32_t at, std::uint32_t closeAfter, std::function<void()> whileOpen = {}) {
    clock.At(at, [=, this] {
      clock.After(closeAfter, [this] { probe->Close(); });
      if (whileOpen) clock.After(1, whileOpen);
      probe->ShowModal();
    });
    RunMessageLoop();
  }
  ProbeScreen* probe = nullptr;
};

struct ShortcutCase {
  const char* what;
  int key;
  Qt::KeyboardModifiers modifiers;
  QStringList commands;         // commands run
  std::vector<std::uint8_t> typed;  // characters the field's handler saw
};

void PrintTo(const ShortcutCase& c, std::ostream* out) { *out << c.what; }

class ShortcutTest : public FrameworkTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutTest, MatchesOnKeyDownBeforeTheField) {
  const ShortcutCase& c = GetParam();
  OpenProbe(10000, 100, [&] {
    if (c.key < 0x80)
      QTest::keyClick(probe->field, static_cast<char>(c.key), c.modifiers);
    else
      QTest::keyClick(probe->field, static_cast<Qt::Key>(c.key), c.modifiers);
  });
  EXPECT_EQ(probe->ran, c.commands) << c.what;
  EXPECT_EQ(probe->typed, c.typed) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutTest,
    ::testing::Values(ShortcutCase{"bare letter", 'l', Qt::NoModifier, {"Limpar"}, {}},
                      ShortcutCase{"Caps Lock letter", 'L', Qt::NoModifier, {"Limpar"}, {}},
                      ShortcutCase{"Shift makes it a key", 'L', Qt::ShiftModifier, {}, {'L'}},
                      ShortcutCase{"Ctrl+L is no item", Qt::Key_L, Qt::ControlModifier, {}, {12}},
                      ShortcutCase{"sub-menu item", Qt::Key_N, Qt::ControlModifier, {"Novo"}, {}},
                      ShortcutCase{"Ctrl+C is the menu's copy", Qt::Key_C, Qt::ControlModifier, {"Copiar"}, {}},
                      ShortcutCase{"Alt shortcut", Qt::Key_R, Qt::AltModifier, {"Repetir"}, {}},
                      ShortcutCase{"Alt access letter", Qt::Key_L, Qt::AltModifier, {"Limpar"}, {}},
                      ShortcutCase{"other letter", 'x', Qt::NoModifier, {}, {'x'}},
                      ShortcutCase{"Enter", Qt::Key_Return, Qt::NoModifier, {}, {13}},
                      ShortcutCase{"Tab only moves focus", Qt::Key_Tab, Qt::NoModifier, {}, {}},
                      ShortcutCase{"arrow types nothing", Qt::Key_Left, Qt::NoModifier, {}, {}}));

TEST_F(FrameworkTest, AutoRepeatRunsTheShortcutOnEveryRepeat) {
  OpenProbe(10000, 100, [this] {
    for (bool repeat : {false, true, true}) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, "l", repeat);
      QApplication::sendEvent(probe->field, &press);
    }
  });
  EXPECT_EQ(probe->ran, (QStringList{"Limpar", "Limpar", "Limpar"}));
}

TEST_F(FrameworkTest, ActivationRunsOncePerOpeningAfterShowAndFocus) {
  bool shownAndFocusedAtActivation = false;
  probe->announcementLength = 1;
  OpenProbe(10000, 50);
  OpenProbe(20000, 50, [&] { shownAndFocusedAtActivation = probe->isVisible() && probe->field->hasFocus(); });
  EXPECT_EQ(probe->activations, 2);
  EXPECT_TRUE(shownAndFocusedAtActivation);
  EXPECT_FALSE(probe->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &main());
}

TEST_F(FrameworkTest, ACloseDuringTheAnnouncementIsCarriedOutWhenItEnds) {
  probe->announcementLength = 3;
  bool visibleAfterClose = false;
  clock.At(10000, [this] { probe->ShowModal(); });
  clock.At(10500, [&] {
    probe->close();  // the title bar's close button
    visibleAfterClose = probe->isVisible();
  });
  RunMessageLoop();
  EXPECT_TRUE(visibleAfterClose);
  EXPECT_FALSE(probe->isVisible());
  EXPECT_FALSE(leftScreenOpen);
  EXPECT_EQ(FilesOf(probe->player).size(), 3u);  // the whole announcement was heard
  EXPECT_EQ(clock.Now(), 12000u);
}

TEST_F(FrameworkTest, AFailureInActivationShowsOneBoxAndLeavesTheScreenUsable) {
  probe->failInActivation = true;
  OpenProbe(10000, 100, [this] { QTest::keyClick(probe->field, 'l'); });
  EXPECT_EQ(failureTexts, QStringList{"I/O error 5."});
  EXPECT_EQ(probe->ran, QStringList{"Limpar"});
  EXPECT_FALSE(leftScreenOpen);
}

TEST_F(FrameworkTest, AFailureInACommandSkipsItAndTheLoopGoesOn) {
  OpenProbe(10000, 100, [this] {
    QTest::keyClick(probe->field, Qt::Key_L, Qt::AltModifier);
    // a click on the menu item reaches it through the event loop
    QMetaObject::invokeMethod(probe->MenuAction("Falhar1"), "trigger", Qt::QueuedConnection);
    QCoreApplication::processEvents();
    QTest::keyClick(probe->field, 'x');
  });
  EXPECT_EQ(failureTexts, QStringList{"File not found."});
  EXPECT_EQ(probe->typed, std::vector<std::uint8_t>{'x'});
}

TEST_F(FrameworkTest, FailureTextGetsAFullStopAfterALetterOrDigit) {
  EXPECT_EQ(Application::FailureText("File not found"), "File not found.");
  EXPECT_EQ(Application::FailureText("I/O error 5"), "I/O error 5.");
  EXPECT_EQ(Application::FailureText("Pronto."), "Pronto.");
  EXPECT_EQ(Application::FailureText("Erro!"), "Erro!");
  EXPECT_EQ(Application::FailureText(""), "");
}

TEST_F(FrameworkTest, FocusGoesToTheFirstFieldThenBackToTheLastWithItsSelection) {
  bool selectedAllAtFirst = false;
  OpenProbe(10000, 100, [&] {
    selectedAllAtFirst = probe->field->hasFocus() && probe->field->selectedText() == "inicial";
    QTest::keyClick(probe->field, Qt::Key_Tab);
    probe->second->setText("12345");
    probe->second->setSelection(4, -3);  // backwards, from 4 to 1
  });
  QWidget* focusOnReopen = nullptr;
  int cursor = -1;
  QString selected;
  OpenProbe(20000, 100, [&] {
    focusOnReopen = QApplication::focusWidget();
    cursor = probe->second->cursorPosition();
    selected = probe->second->selectedText();
  });
  EXPECT_TRUE(selectedAllAtFirst);
  EXPECT_EQ(focusOnReopen, probe->second);
  EXPECT_EQ(cursor, 1);
  EXPECT_EQ(selected, "234");
}

TEST_F(FrameworkTest, EscIsAnOrdinaryKeyNotAClose) {
  OpenProbe(10000, 100, [this] { QTest::keyClick(probe->field, Qt::Key_Escape); });
  EXPECT_EQ(probe->typed, std::vector<std::uint8_t>{27});
  EXPECT_FALSE(leftScreenOpen);
}

TEST_F(FrameworkTest, OpenedScreensStandInFrontOfTheScreenThatOpensThem) {
  // A screen is a child window of its opener, so it stacks in front of the
  // on-top main window without the main window giving up that state.
  EXPECT_TRUE(main().windowFlags() & Qt::WindowStaysOnTopHint);
  for (QWidget* screen : std::initializer_list<QWidget*>{Texto, Form4, Form5, Form6})
    EXPECT_EQ(screen->parentWidget(), &main()) << screen->objectName().toStdString();
  EXPECT_EQ(email->parentWidget(), Texto);
}
