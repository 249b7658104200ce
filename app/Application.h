#pragma once
// The application object: routes keys to the screens' menus and handlers,
// catches every failure that escapes a handler, and carries out the end of the
// program once no handler is waiting. It owns no screens.
#include <QApplication>
#include <functional>

#include "ProgramKeys.h"

class EventPump;
class SpeechControl;
class QKeyEvent;
class Screen;

class Application : public QApplication {
  Q_OBJECT
 public:
  static constexpr std::uint32_t kForever = 0x7FFFFFFF;
  // The application's title, on its message boxes.
  static inline const QString kTitle = QStringLiteral("Vozinda");

  Application(int& argc, char** argv);

  static Application* instance() { return static_cast<Application*>(QCoreApplication::instance()); }

  // The prompt wait whose depth tells whether a handler is still waiting.
  void SetPump(EventPump* pump);
  EventPump* pump() const { return pump_; }
  // The program-wide speech control: every event dispatched is a chain of its own.
  void SetSpeech(SpeechControl* speech) { speech_ = speech; }
  SpeechControl* speech() const { return speech_; }

  bool notify(QObject* receiver, QEvent* event) override;

  // Runs f; a failure that escapes it is shown by the default handler.
  static void Guarded(const std::function<void()>& f);

  // The default failure handler: a message box with an error icon, one OK
  // button and the application's title; a full stop is added after a letter or digit.
  static void ShowFailure(const QString& message);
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

  // Forgets an end request and modal showings (tests run many programs in one process).
  void ResetState();

  // Modal showings in progress (the main window is an ordinary window meanwhile).
  int ModalDepth() const { return modalDepth_; }
  void EnterModal() { ++modalDepth_; }
  void LeaveModal();

 private:
  void TryEnd();
  // The program-wide keys (bare Ctrl, function keys): true when the key was one.
  bool RouteProgramKey(QWidget* receiver, QEvent* event);
  // The screen a widget belongs to: its own window, or the screen under a box.
  static Screen* ScreenFor(QWidget* widget);

  BareCtrlDetector bareCtrl_;

  EventPump* pump_ = nullptr;
  SpeechControl* speech_ = nullptr;
  bool endRequested_ = false;
  bool ended_ = false;
  bool inMainLoop_ = false;
  int modalDepth_ = 0;
};
