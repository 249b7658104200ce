#pragma once
// The main menu: greets by the hour, reads out the options and opens the
// other screens. It is the main window; closing it ends the program.
#include <functional>
#include <memory>

#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "Screen.h"
#include "ScreenSaverFilter.h"
#include "Speech.h"

class QGroupBox;

class TMain : public Screen {
  Q_OBJECT
 public:
  explicit TMain(Services& services);

  ClickLabel* Label1;
  QGroupBox* GroupBox1;
  ClickLabel* Label2;
  ClickLabel* Label3;
  ClickLabel* Label4;
  ClickLabel* Sobre;
  ClickLabel* Label11;
  ClickLabel* Label6;
  QGroupBox* GroupBox2;
  ClickLabel* Label7;
  ClickLabel* Label9;
  ClickLabel* Label8;
  ClickLabel* Label10;
  MediaPlayer MediaPlayer1;

  void FormCreate();
  void FormActivate() override;
  void FormKeyPress(std::uint8_t& key) override;
  keyhelp::Place KeyPlace() const override { return keyhelp::Place::MainMenu; }
  void Label2Click();
  void Label11Click();
  void Label3Click();
  void Label4Click();
  void SobreClick();
  void Label6Click();

  void SetGreeting();
  void AnnounceMainMenu();

  // The local clock's hour; tests replace it.
  std::function<int()> HourNow;
  PromptRoutines& Prompts() { return prompts_; }

 private:
  PromptRoutines prompts_;
  Speech speech_;
  std::unique_ptr<ScreenSaverFilter> screenSaverFilter_;
};

extern TMain* Main;
