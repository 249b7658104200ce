/*
 * Gives each test a fresh prompt tree, settings folder and set of screens, and drives them without
 * real time or sound. SetUp connects the pump and speech to the application before it builds the
 * screens, and TearDown takes things apart with the screens first and the folder last. The message
 * loop stops when the application ends it or when the clock reports that a wait has nothing left
 * to wait for.
 */
#include "ScreenTest.h"

#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "Screen.h"
#include "Unit1.h"

void ScreenTest::SetUp() {
  audio = std::make_unique<AudioTree>();
  // The user's settings live in the test's own folder, fresh for each test.
  const QString config = QString::fromStdString((audio->root() / "config").string());
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
  // The path holds for the whole process, so every SetUp has to point it at the new test's folder.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
  app().ResetState();
  app().SetPump(&pump);
  app().SetSpeech(&speech);
  screens_ = std::make_unique<ScreenSet>(services);
  // Runs inside the starved wait itself. Setting the flag ends RunMessageLoop, while closing the
  // modal screen lets a nested wait return; leftScreenOpen lets a test tell this from a normal
  // close.
  clock.onStarved = [this] {
    starved = true;
    // A modal screen still open with nothing left to do: close it so the test ends.
    if (auto* screen = qobject_cast<Screen*>(QApplication::activeModalWidget())) {
      leftScreenOpen = true;
      screen->hide();
      screen->Close();
    }
  };
  // Failure boxes are answered at once and remembered.
  failureBoxes = 0;
  failureTexts.clear();
  Application::SetFailureHook([this](const QString& text) {
    ++failureBoxes;
    failureTexts << text;
  });
}

void ScreenTest::TearDown() {
  Application::SetFailureHook(nullptr);
  Application::SetLocalTime(nullptr);
  // The screens go while the pump, speech and prompt tree they were built to use are still in
  // place.
  screens_.reset();
  app().SetPump(nullptr);
  app().SetSpeech(nullptr);
  audio.reset();
}

void ScreenTest::StartProgram() {
  main().ShowMain();
  RunMessageLoop();
}

void ScreenTest::RunMessageLoop() {
  // Cleared on entry so that a test can run the loop again after an earlier run starved.
  starved = false;
  while (!starved && app().RunLoopOnce()) {
  }
}

QWidget* ScreenTest::KeyTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;  // an open menu takes the keys
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  // Reached when no widget has the focus. The result is null if no window is active either, so a
  // screen must be showing before keys are sent.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

void ScreenTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(KeyTarget(), key, modifiers);
}

void ScreenTest::Type(char character, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(KeyTarget(), character, modifiers);
}

void ScreenTest::TypeText(const QString& text) { QTest::keyClicks(KeyTarget(), text); }

void ScreenTest::QueueKey(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
  // The event goes to the native window, which exists only once the target's top-level widget has
  // been created. Asynchronous delivery just queues it, whereas Press has delivered its key by the
  // time it returns.
  QWindow* window = KeyTarget()->window()->windowHandle();
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, type, key, modifiers,
                                                                                          text);
}
