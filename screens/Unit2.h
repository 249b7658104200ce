#pragma once
// The talking text editor: echoes every typed character, spells the last
// word, speaks its clipboard commands and opens the e-mail address screen.
// It keeps no file; its one field's text is its only data.
#include <string>

#include "Fields.h"
#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "Screen.h"
#include "Speech.h"


class TTexto : public Screen {
  Q_OBJECT
 public:
  TTexto(Services& services, QWidget* parent);

  MemoField* Memo1;
  MediaPlayer MediaPlayer1;

  void FormActivate() override;
  void Memo1KeyPress(std::uint8_t& key);
  void Novo1Click();
  void Fechar1Click();
  void Copiar1Click();
  void Colar1Click();
  void Recortar1Click();
  void Soletrar1Click();
  void Enviarporemail1Click();
  void Repetir1Click();
  // F2 reads from the caret to the end, F3 the caret's line, F4 turns word echo on or off.
  void ProgramKeyPress(ProgramCommand command) override;

  void SpellLastWord();
  // Reads the text a sentence at a time from the caret; the caret stands at the start
  // of the sentence being read, and at the end of the text once all is read.
  void ReadAll();
  void ReadLine();
  void ToggleWordEcho();
  bool WordEcho() const { return wordEcho_; }

  // Memo1's text in Windows form (Windows-1252, CR LF breaks), and its
  // selection in offsets of that form (a line break counts two).
  std::string Text() const;
  std::size_t SelStart() const;
  std::size_t SelLength() const;
  std::string SelText() const;
  void SetSelection(std::size_t start, std::size_t length);
  // Memo1's text as shown, in UTF-8 with CR LF breaks (the body of a message).
  std::string TextUtf8() const;

  PromptRoutines& Prompts() { return prompts_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Also the caret's line and column, the words, and the document, if any.
  orientation::Place WhereAmI() const override;

 private:
  std::u16string FieldText() const;
  // After a key that ends a word, says that word once the key's echo has ended.
  void EchoWordBefore();
  // Moves the caret to a position of the field (not of the Windows text).
  void MoveCaretForReading(int position);

  PromptRoutines prompts_;
  Speech speech_;
  bool wordEcho_ = false;
  bool movingCaret_ = false;   // the reading itself moves the caret
  bool userActed_ = false;     // the text or the caret changed under a reading: it ends there
};

extern TTexto* Texto;
