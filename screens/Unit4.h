#pragma once
// The talking calculator: echoes each key typed into the expression, evaluates
// it on Enter, shows the result and reads it out or speaks the error. The
// arithmetic itself belongs to the evaluator.
#include <string>

#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "Screen.h"
#include "Speech.h"

class QLineEdit;

class TForm4 : public Screen {
  Q_OBJECT
 public:
  TForm4(Services& services, QWidget* parent);

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  MediaPlayer MediaPlayer1;

  void FormActivate() override;
  void Edit1KeyPress(std::uint8_t& key);
  void Limpar1Click();
  void Copiar1Click();
  void Colar1Click();
  void Repetir1Click();
  void Fechar1Click();
  // F2 reads the result field: a number in words, or the text it holds.
  void ProgramKeyPress(ProgramCommand command) override;
  // The expression field or the result field: Enter and Tab differ.
  keyhelp::Place KeyPlace() const override;
  void ReadResult();

 protected:
  // Also the expression and the result as they stand.
  orientation::Place WhereAmI() const override;

 private:
  PromptRoutines prompts_;
  Speech speech_;
};

extern TForm4* Form4;
