#pragma once
// The about screen.
#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "Screen.h"

class TForm5 : public Screen {
  Q_OBJECT
 public:
  TForm5(Services& services, QWidget* parent);

  MediaPlayer MediaPlayer1;

 private:
  PromptRoutines prompts_;
};

extern TForm5* Form5;
