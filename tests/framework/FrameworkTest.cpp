// The screen framework: shortcut matching before fields, modal opening with one
// activation, deferred closes, failures, focus memory.
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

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
        {"Repetir1", "&Repetir", 32850, [this] {
           ran << "Repetir";
           typedBeforeRepetir.push_back(typed.size());
         }, {}},
        {"Falhar1", "Fa&lhar", 0, [] { throw std::runtime_error("File not found"); }, {}},
    });
    field = AddEdit(Client(), "Edit1", {10, 10, 300, 40}, "inicial", {"Arial", 20});
    second = AddEdit(Client(), "Edit2", {10, 60, 300, 40}, "", {"Arial", 20});
    label = AddLabel(Client(), "Label1", {10, 110, 300, 40}, "Clique", {"Arial", 20});
    label->onClick = [this] { typed.push_back('*'); };
    SetKeyPressHandler(field, [this](std::uint8_t& key) {
      typed.push_back(key);
      if (promptPerKey) prompts.PlayPrompt("Arquivo.mp3", player);  // waits for the prompt before it
    });
  }

  void FormActivate() override {
    ++activations;
    activatedShownAndFocused = isVisible() && isActiveWindow() && field->hasFocus();
    if (failInActivation) throw std::runtime_error("I/O error 5");
    for (int i = 0; i < announcementLength; ++i) prompts.PlayPrompt("Arquivo.mp3", player);
  }

  void ProgramKeyPress(ProgramCommand command) override {
    if (command == ProgramCommand::StopSpeech)
      stops.push_back({typed.size(), Application::instance()->HeldInputCount()});
  }

  MediaPlayer player;
  PromptRoutines prompts;
  QLineEdit* field;
  QLineEdit* second;
  ClickLabel* label;
  QStringList ran;
  std::vector<std::uint8_t> typed;
  std::vector<std::size_t> typedBeforeRepetir;  // the characters handled when each Repetir ran
  // For each stop: the keys handled by then, and the input events still held back.
  std::vector<std::pair<std::size_t, std::size_t>> stops;
  int activations = 0;
  int announcementLength = 0;
  bool promptPerKey = false;
  bool failInActivation = false;
  bool activatedShownAndFocused = false;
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
  probe->announcementLength = 1;
  for (std::uint32_t at : {10000u, 20000u}) {
    probe->activatedShownAndFocused = false;
    OpenProbe(at, 50);
    EXPECT_TRUE(probe->activatedShownAndFocused) << "the opening at " << at;
  }
  EXPECT_EQ(probe->activations, 2);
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
  // A screen is a child window of its opener, so it stacks in front of it.
  for (QWidget* screen : std::initializer_list<QWidget*>{Texto, Form4, Form5, Form6})
    EXPECT_EQ(screen->parentWidget(), &main()) << screen->objectName().toStdString();
  EXPECT_EQ(email->parentWidget(), Texto);
}

TEST_F(FrameworkTest, TheMainWindowIsOrdinaryWhileAScreenIsOpenAndOnTopAgainAfter) {
  QWindow* handle = main().windowHandle();
  ASSERT_NE(handle, nullptr);
  const WId id = main().winId();
  const auto onTop = [handle] { return handle->flags().testFlag(Qt::WindowStaysOnTopHint); };
  EXPECT_TRUE(onTop());
  bool onTopWhileOpen = true;
  OpenProbe(10000, 100, [&] { onTopWhileOpen = onTop(); });
  EXPECT_FALSE(onTopWhileOpen);
  EXPECT_TRUE(onTop());
  // Changed in place: the same native window, never re-created.
  EXPECT_EQ(main().windowHandle(), handle);
  EXPECT_EQ(main().winId(), id);
}

// The default failure handler's own box, answered with Enter from inside its loop.
struct FailureBoxCase {
  const char* what;
  bool probeOpen;        // the failure comes from a screen opened over the main window
  bool programActive;    // false: another application is active
  const char* parent;    // object name of the box's parent
  bool onTopAfter;       // the main window's state once the box has closed (a screen may still be open)
};

void PrintTo(const FailureBoxCase& c, std::ostream* out) { *out << c.what; }

class FailureBoxTest : public FrameworkTest, public ::testing::WithParamInterface<FailureBoxCase> {};

TEST_P(FailureBoxTest, ShowsTheMessageWithAnErrorIconOneOkAndTheTitleOverTheRightWindow) {
  const FailureBoxCase& c = GetParam();
  Application::SetFailureHook(nullptr);
  probe->setObjectName("Probe");
  struct Seen {
    bool shown = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString title, text, parent;
    bool mainOnTop = true;
  } seen;
  QWindow* handle = main().windowHandle();
  bool onTopAfter = false;
  const auto fail = [&] {
    if (!c.programActive) QApplication::setActiveWindow(nullptr);
    QMetaObject::invokeMethod(
        &app(),
        [&] {
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          if (!box) return;
          seen = {true, box->icon(), {}, box->windowTitle(), box->text(),
                  box->parentWidget() ? box->parentWidget()->objectName() : QString(),
                  handle->flags().testFlag(Qt::WindowStaysOnTopHint)};
          for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
          QTest::keyClick(box, Qt::Key_Return);
        },
        Qt::QueuedConnection);
    Application::Guarded([] { throw std::runtime_error("File not found"); });
    onTopAfter = handle->flags().testFlag(Qt::WindowStaysOnTopHint);
  };
  if (c.probeOpen)
    OpenProbe(10000, 100, fail);
  else
    fail();
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QStringList{"OK"});
  EXPECT_EQ(seen.title, Application::kTitle);
  EXPECT_EQ(seen.text, "File not found.");
  EXPECT_EQ(seen.parent, c.parent);
  EXPECT_FALSE(seen.mainOnTop);  // the box stands in front of the main window
  EXPECT_EQ(onTopAfter, c.onTopAfter);
  EXPECT_TRUE(handle->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Parents, FailureBoxTest,
    ::testing::Values(FailureBoxCase{"over_the_main_window", false, true, "Main", true},
                      FailureBoxCase{"over_an_open_screen", true, true, "Probe", false},
                      FailureBoxCase{"another_application_active", false, false, "Main", true}),
    [](const auto& info) { return std::string(info.param.what); });

// How a burst of keys reaches the program: posted to Qt's queue for the focused
// field, or queued by the window system for the screen's window, as a keyboard's do.
enum class Arrival { Posted, WindowSystem };

struct BurstCase {
  const char* what;
  Arrival arrival;
  int keys;
  int stopAfter;  // the bare Ctrl comes after this many keys
};

void PrintTo(const BurstCase& c, std::ostream* out) { *out << c.what; }

class KeyBurstTest : public FrameworkTest, public ::testing::WithParamInterface<BurstCase> {
 protected:
  // One key press and release, in the way the case's keys arrive.
  void Send(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      // Qt's keyboard reports Ctrl held on its own press, and let go on its release.
      const Qt::KeyboardModifiers held = key == Qt::Key_Control && type == QEvent::KeyRelease ? Qt::NoModifier : modifiers;
      if (GetParam().arrival == Arrival::Posted)
        QCoreApplication::postEvent(probe->field, new QKeyEvent(type, key, held, text));
      else
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            probe->windowHandle(), type, key, held, text);
    }
  }
};

TEST_P(KeyBurstTest, EveryKeyIsHandledInOrderAndTheStopKeyIsNeverHeldBack) {
  const BurstCase& c = GetParam();
  probe->announcementLength = 1;
  probe->promptPerKey = true;  // each key waits, so the burst nests as deep as the program allows
  const QString letters = QStringLiteral("0123456789abdefghijk");  // no menu letter among them
  QString sent;
  OpenProbe(10000, 1000 * (c.keys + 10), [&] {
    for (int i = 0; i < c.keys; ++i) {
      const QChar letter = letters[i % letters.size()];
      sent += letter;
      const int key = letter.isDigit() ? Qt::Key_0 + letter.digitValue() : Qt::Key_A + (letter.unicode() - u'a');
      Send(key, Qt::NoModifier, letter);
      if (i + 1 == c.stopAfter) Send(Qt::Key_Control, Qt::ControlModifier, {});
    }
  });
  EXPECT_EQ(QString::fromLatin1(reinterpret_cast<const char*>(probe->typed.data()), probe->typed.size()), sent);
  EXPECT_EQ(probe->field->text().size(), sent.size());
  // The stop acted as it came, ahead of keys pressed before it. Held then: the
  // release of the key being handled, each later key's press and release, and
  // the Ctrl's own press; so no key before the stop was lost or let through.
  ASSERT_EQ(probe->stops.size(), 1u);
  const auto [handled, held] = probe->stops[0];
  EXPECT_LT(handled, static_cast<std::size_t>(c.stopAfter));
  EXPECT_EQ(held, 2 * (c.stopAfter - handled) + 2);
  EXPECT_EQ(pump.MaxDepthSeen(), Application::kMaxInputDepth);
  EXPECT_EQ(FilesOf(probe->player).size(), 1u + c.keys);
  EXPECT_EQ(app().HeldInputCount(), 0u);
  EXPECT_FALSE(leftScreenOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, KeyBurstTest,
    ::testing::Values(BurstCase{"posted", Arrival::Posted, 150, 60},
                      BurstCase{"window_system", Arrival::WindowSystem, 150, 60},
                      BurstCase{"stop_behind_a_thousand", Arrival::Posted, 1000, 1000}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FrameworkTest, AClickBehindHeldKeysComesInItsTurn) {
  probe->announcementLength = 1;
  probe->promptPerKey = true;
  std::string expected;
  OpenProbe(10000, 100000, [&] {
    const auto key = [&](char c) {
      expected += c;
      for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(probe->field, new QKeyEvent(type, Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(c)));
    };
    for (int i = 0; i < 60; ++i) key(static_cast<char>('0' + i % 10));
    const QPointF inside = probe->label->rect().center();
    const QPointF global = probe->label->mapToGlobal(inside);
    QCoreApplication::postEvent(probe->label, new QMouseEvent(QEvent::MouseButtonPress, inside, global,
                                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(probe->label, new QMouseEvent(QEvent::MouseButtonRelease, inside, global,
                                                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    expected += '*';  // the label's command
    for (int i = 0; i < 10; ++i) key(static_cast<char>('0' + i));
  });
  EXPECT_EQ(std::string(probe->typed.begin(), probe->typed.end()), expected);
  EXPECT_EQ(pump.MaxDepthSeen(), Application::kMaxInputDepth);
  EXPECT_EQ(app().HeldInputCount(), 0u);
}

// Held keys keep their turn against every other kind of input that comes while
// they wait: an input method's text, and Alt with a command's access letter,
// whose shortcut check Qt makes when the key is delivered.
TEST_F(FrameworkTest, TextAndCommandsBehindHeldKeysComeInTheirTurn) {
  probe->announcementLength = 1;
  probe->promptPerKey = true;
  std::string expected;
  OpenProbe(10000, 100000, [&] {
    const auto key = [&](char c) {
      expected += c;
      for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(probe->field, new QKeyEvent(type, Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(c)));
    };
    for (int i = 0; i < 60; ++i) key(static_cast<char>('0' + i % 10));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("é"));
    QCoreApplication::postEvent(probe->field, commit.clone());
    expected += '\xE9';
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QCoreApplication::postEvent(probe->field, new QKeyEvent(type, Qt::Key_R, Qt::AltModifier, QStringLiteral("r")));
    for (int i = 0; i < 5; ++i) key(static_cast<char>('0' + i));
  });
  EXPECT_EQ(std::string(probe->typed.begin(), probe->typed.end()), expected);
  EXPECT_EQ(probe->typedBeforeRepetir, (std::vector<std::size_t>{61}));
  EXPECT_EQ(app().HeldInputCount(), 0u);
}
