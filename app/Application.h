#pragma once
// The application object: routes keys to the screens' menus and handlers,
// holds input back while prompt waits are nested too deep, catches every
// failure that escapes a handler, keeps the main window on top while no screen
// or box is up, and carries out the end of the program once no handler is
// waiting. It owns no screens.
#include <QApplication>
#include <QPointer>
#include <QSet>
#include <functional>

#include "DeadKeys.h"
#include "HeldInput.h"
#if VOZINDA_LOCALE_COMPOSE
#include "LocaleCompose.h"
#endif
#include "Orientation.h"
#include "ProgramKeys.h"
#include "ScreenLook.h"

class CaretStyle;
class EventPump;
class SpeechControl;
class QKeyEvent;
class QMenu;
class QTranslator;
class Screen;

class Application : public QApplication {
  Q_OBJECT
 public:
  static constexpr std::uint32_t kForever = 0x7FFFFFFF;
  // Input is handled inside prompt waits nested less deep than this; deeper,
  // it waits in the application's own queue until the nesting falls, so a
  // flood of keys cannot exhaust the stack.
  static constexpr int kMaxInputDepth = 32;
  // The application's title, on its message boxes.
  static inline const QString kTitle = QStringLiteral("Vozinda");

  Application(int& argc, char** argv);

  // Before the application object exists: keys reach the program as they are
  // pressed, with no input method of the desktop composing them, so dead keys
  // compose as on Windows (see DeadKeys); with VOZINDA_INPUT_METHOD=1 the
  // desktop's input method stays.
  static void PrepareKeyboard();
  // Qt's own texts (the fields' context menus, standard buttons) in Brazilian
  // Portuguese, from Qt's translations folder or the program's own folder.
  // Returns the installed translator, or nullptr when none was found (Qt then stays in English).
  QTranslator* LoadQtTranslation();

  static Application* instance() { return static_cast<Application*>(QCoreApplication::instance()); }

  // The prompt wait whose depth tells whether a handler is still waiting.
  void SetPump(EventPump* pump);
  EventPump* pump() const { return pump_; }
  // The program-wide speech control: every event dispatched is a chain of its own.
  void SetSpeech(SpeechControl* speech) { speech_ = speech; }
  SpeechControl* speech() const { return speech_; }
  // Input events waiting for the nesting of waits to fall.
  std::size_t HeldInputCount() const { return heldInput_.Size(); }

  bool notify(QObject* receiver, QEvent* event) override;

  // Runs f; a failure that escapes it is shown by the default handler.
  static void Guarded(const std::function<void()>& f);

  // The default failure handler: a message box with an error icon, one OK
  // button and the application's title; a full stop is added after a letter or digit.
  // The box is heard: its message and how to leave it are said on the screen
  // under it after the sound that screen is making; any key but Enter, Space
  // or Esc (which close it) says them again.
  static void ShowFailure(const QString& message);
  // What the failure box says: its message and how to leave it.
  static QString FailureSpeech(const QString& message);
  static QString FailureText(const QString& message);
  // Replaces the message box (tests answer failures without a nested loop).
  static void SetFailureHook(std::function<void(const QString&)> hook);

  // Shows the main screen, runs its activation, then the message loop until
  // the program ends. Returns the exit status.
  int Run(Screen& mainScreen);

  // Closing the main window: the program ends as soon as no handler is waiting
  // and control is back in the message loop.
  void RequestEnd();
  bool EndRequested() const { return endRequested_; }
  bool Ended() const { return ended_; }

  // One step of the message loop: dispatch what is pending, then sleep until
  // the next event. Returns false once the program has ended.
  bool RunLoopOnce();

  // The screens' zoom and colour scheme, the same on every screen. A change is
  // applied to every screen and to the failure box at once, and kept in the settings file.
  const screenlook::Look& look() const { return look_; }
  void SetLook(const screenlook::Look& look);
  // The zoom and scheme kept from the last run; a bad value gives the default.
  void LoadLook();
  // The style that gives single-line fields their caret width.
  CaretStyle* caretStyle();

  // The keyboard's pending dead key or Compose sequence, shared by every screen
  // as on Windows. With libxkbcommon, dead keys compose with the locale's
  // compose table (the program's own rules where it has no entry, and for every
  // dead key of the Brazilian layout) and the Compose key types its sequences;
  // without it, dead keys follow the program's own rules (see DeadKeys).
  static bool IsComposeKey(int qtKey);
  // A dead key or the Compose key pressed: the characters it types now (mostly none: it waits).
  std::vector<std::uint8_t> TypeComposeKey(int qtKey);
  // A typed character: what it gives after the pending dead key or sequence, if any.
  std::vector<std::uint8_t> TypeAfterComposeKeys(std::uint8_t c);
#if VOZINDA_LOCALE_COMPOSE
  // The compose table and the active layout's name the keys compose with,
  // instead of the user's locale's table and the X server's layout (tests).
  void SetComposeSource(localecompose::Table table, std::function<std::optional<std::string>()> layoutName);
#endif

  // The key describer (F1): while it is on, every key pressed on a screen says
  // what it would do there and does nothing; a failure box still takes its keys.
  // Turning it on or off forgets a pending dead key and a keypad number.
  bool DescribingKeys() const { return describingKeys_; }
  void SetDescribingKeys(bool on);

  // The local calendar time the time key says: the system's, unless a test sets its own.
  static void SetLocalTime(std::function<orientation::LocalTime()> now);
  static orientation::LocalTime LocalTimeNow();
  // True when this press of key (any number naming it) is the second within a
  // second, on the prompt wait's clock.
  bool SecondPress(int key);

  // Forgets an end request, modal showings, a pending dead key and the look (tests run many programs in one process).
  void ResetState();

  // The main window: on top of other windows except while a screen or a
  // failure box of the program is up, and the failure box's parent when no
  // window of the program is active.
  void SetMainScreen(Screen* screen);

  // Modal showings in progress (the main window is an ordinary window meanwhile).
  int ModalDepth() const { return modalDepth_; }
  void EnterModal();
  void LeaveModal();

 private:
  void TryEnd();
  // Sets or drops the main window's on-top state on its native window, which the
  // window manager changes in place: the window is not re-created or re-shown.
  void KeepMainOnTop(bool onTop);
  // Once the end is asked, keys and clicks no longer reach the screens.
  bool IgnoredAfterEnd(QObject* receiver, QEvent* event) const;
  // User input to a widget, before Qt's own handling: true when it was taken here.
  bool RouteInput(QWidget* receiver, QEvent* event);
  // Every key event's way: its stroke is made once, then the program-wide keys,
  // the held input and the screen's routing see it in turn.
  bool RouteKeyEvent(QWidget* receiver, QKeyEvent* event);
  // Alt with a number on the keypad: the digits are taken, and Alt's release
  // types the character they name. True when the key was taken here.
  bool RouteAltNumpad(QWidget* receiver, const QKeyEvent& key, const winkeys::KeyStroke& stroke);
  // A key pressed in an open menu: the screen's menu keys first, then the menu;
  // a key the menu cannot use is heard.
  bool RouteMenuKey(QMenu* menu, QKeyEvent* event, const winkeys::KeyStroke& stroke);
  // The program-wide keys (bare Ctrl, function keys): true when the key was one.
  bool RouteProgramKey(QWidget* receiver, const QKeyEvent& key, const winkeys::KeyStroke& stroke);
  // While the key describer is on: a key press is said, never acted on; F1 or Esc
  // turns the describer off. True when the key was taken here.
  bool DescribeKeyPress(QWidget* receiver, const QKeyEvent& key, const winkeys::KeyStroke& stroke);
  // True when the describer speaks for keys sent to this widget (not to a failure box).
  bool DescribesKeysFor(QWidget* receiver) const;
  // Where the keyboard goes now: an open menu, the focused field, the screen in front.
  static QWidget* KeyboardTarget();
  // The screen a widget belongs to: its own window, or the screen under a box.
  static Screen* ScreenFor(QWidget* widget);

  void ApplyLook();

  BareCtrlDetector bareCtrl_;
  BareCtrlDetector loneAlt_;  // the same rule tells a lone Alt, which opens the menus
  orientation::SecondPress secondPress_;
  screenlook::Look look_;
  CaretStyle* caretStyle_ = nullptr;
  // Drops the pending dead key or Compose sequence.
  void ResetComposeKeys();
#if VOZINDA_LOCALE_COMPOSE
  localecompose::Composer composer_;
  bool composeTableLoaded_ = false;
  std::function<std::optional<std::string>()> layoutName_;
#else
  winkeys::DeadKeys deadKeys_;
#endif
  HeldInput heldInput_;
  winkeys::AltNumpad altNumpad_;
  QSet<std::uint16_t> answeringProgramKeys_;  // function keys whose press is being answered
  bool describingKeys_ = false;

  EventPump* pump_ = nullptr;
  SpeechControl* speech_ = nullptr;
  QPointer<Screen> mainScreen_;
  bool endRequested_ = false;
  bool ended_ = false;
  bool inMainLoop_ = false;
  int modalDepth_ = 0;
};
