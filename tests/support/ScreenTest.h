#pragma once
// Fixture for behaviour tests: the six screens on a fake sound device and a
// clock the test drives, working in a temporary prompt tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "Application.h"
#include "AudioTree.h"
#include "EventPump.h"
#include "FakeClock.h"
#include "FakeMediaDevice.h"
#include "FakeSpeechEngine.h"
#include "MediaPlayer.h"
#include "Screens.h"

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Application& app() { return *Application::instance(); }
  TMain& main() { return screens_->main(); }

  // Shows the main window, runs its announcement and then the message loop
  // until the program ends or nothing is left to do.
  void StartProgram();
  // Runs the message loop until the program ends or nothing is scheduled.
  void RunMessageLoop();

  // Key presses to whatever has the keyboard focus now, as the user makes them.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  static void Type(char character, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  static void TypeText(const QString& text);
  static QWidget* KeyTarget();
  // A key press and release queued by the window system for the window in
  // front, as a keyboard's are: only an event loop that dispatches takes them.
  static void QueueKey(int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

  // Files played on one screen's player, in order.
  std::vector<std::string> FilesOf(const MediaPlayer& player) const { return media.FilesOn(player.Channel()); }

  FakeClock clock;
  FakeMediaDevice media{clock};
  EventPump pump{clock};
  SpeechControl speech{media};
  FakeSpeechEngine engine;
  Services services{media, pump, speech, &engine};
  std::unique_ptr<AudioTree> audio;
  std::unique_ptr<ScreenSet> screens_;
  int failureBoxes = 0;
  QStringList failureTexts;
  bool starved = false;
  bool leftScreenOpen = false;
};
