#pragma once
// The talking calculator.
#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "Screen.h"

class TForm4 : public Screen {
  Q_OBJECT
 public:
  TForm4(Services& services, QWidget* parent);

  MediaPlayer MediaPlayer1;

 private:
  PromptRoutines prompts_;
};

extern TForm4* Form4;
