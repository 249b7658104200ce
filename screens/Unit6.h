#pragma once
// The help screen: plays the help recording each time it opens and silences
// it on every way of closing. It shows fixed texts only.
#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "Screen.h"
#include "Speech.h"

class TForm6 : public Screen {
  Q_OBJECT
 public:
  TForm6(Services& services, QWidget* parent);

  ClickLabel* Label2;
  ClickLabel* Label3;
  ClickLabel* Label1;
  MediaPlayer MediaPlayer1;

  void FormActivate() override;
  void FormKeyPress(std::uint8_t& key) override;
  keyhelp::Place KeyPlace() const override { return keyhelp::Place::Help; }
  void Label1Click();

 protected:
  // The title bar's close button and Alt+F4 silence the help as well.
  void closeEvent(QCloseEvent* event) override;

 private:
  PromptRoutines prompts_;
  Speech speech_;
};

extern TForm6* Form6;
