#pragma once
// The talking text editor.
#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "Screen.h"

class TTexto : public Screen {
  Q_OBJECT
 public:
  TTexto(Services& services, QWidget* parent);

  MediaPlayer MediaPlayer1;

 private:
  PromptRoutines prompts_;
};

extern TTexto* Texto;
