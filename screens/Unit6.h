#pragma once
// The help screen.
#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "Screen.h"

class TForm6 : public Screen {
  Q_OBJECT
 public:
  TForm6(Services& services, QWidget* parent);

  MediaPlayer MediaPlayer1;

 private:
  PromptRoutines prompts_;
};

extern TForm6* Form6;
