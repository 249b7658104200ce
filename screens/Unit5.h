#pragma once
// The about screen: shows the about text read from its file each time it opens
// (a long one a piece at a time, the keys answered meanwhile) and plays the
// about recordings; "R" repeats, "F" closes. It edits nothing.
#include "Fields.h"
#include "MediaPlayer.h"
#include <string>
#include <vector>

#include "PromptRoutines.h"
#include "Screen.h"
#include "Speech.h"


class TForm5 : public Screen {
  Q_OBJECT
 public:
  TForm5(Services& services, QWidget* parent);

  ClickLabel* Label1;
  MemoField* Memo1;
  MediaPlayer MediaPlayer1;

  void FormActivate() override;
  void FormKeyPress(std::uint8_t& key) override;
  keyhelp::Place KeyPlace() const override { return keyhelp::Place::About; }
  void Repetir1Click();
  void Fechar1Click();
  // F2 reads the text shown, a line of the file at a time.
  void ProgramKeyPress(ProgramCommand command) override;
  void ReadText();

  // The about text file, in the program's path form.
  static std::string AboutFilePath();

 private:
  PromptRoutines prompts_;
  EventPump& pump_;
  Speech speech_;
};

extern TForm5* Form5;
