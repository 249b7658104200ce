#pragma once
// The talking text editor: echoes every typed character, spells the last
// word, speaks its clipboard commands and opens the e-mail address screen.
// Its one field's text is its data: kept between runs (see KeptText.h), saved
// to and opened from the documents folder (see Documents.h).
#include <string>

#include "Fields.h"
#include "KeptText.h"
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
  void Abrir1Click();
  void Salvar1Click();
  void Fechar1Click();
  void Copiar1Click();
  void Colar1Click();
  void Recortar1Click();
  void Soletrar1Click();
  void Enviarporemail1Click();
  void Repetir1Click();
  // F2 reads from the caret to the end, F3 the caret's line, F4 turns word echo on or off.
  void ProgramKeyPress(ProgramCommand command) override;
  keyhelp::Place KeyPlace() const override { return keyhelp::Place::Editor; }

  void SpellLastWord();
  // Ctrl+S pressed again within a second: the last word with a word for each
  // letter ("Alfa, Bravo"); letters without one by their recording.
  void SpellLastWordPhonetically();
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

  // The document the text belongs to, as it is said ("Querida Maria 2026-12-21"),
  // empty for a text never saved; and whether the text has changes not saved to it.
  QString DocumentName() const;
  bool Modified() const;
  // Writes the kept text at once if it has changed (the program is ending).
  // Quietly: a failure is only written to the error output, with no sound or box.
  void KeepText(bool quietly = false);
  TextKeeper& Keeper() { return keeper_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Also the caret's line and column, the words, and the document, if any.
  orientation::Place WhereAmI() const override;
  // Closing the editor writes the kept text at once.
  void hideEvent(QHideEvent* event) override;

 private:
  std::u16string FieldText() const;
  // After a key that ends a word, says that word once the key's echo has ended.
  void EchoWordBefore();
  // Moves the caret to a position of the field (not of the Windows text).
  void MoveCaretForReading(int position);
  // The text at the start: the kept one, or the initial text.
  void RestoreKeptText();
  documenttext::Kept KeptNow() const;
  // Opens a document of the documents folder into the field, as one undo step.
  void OpenDocument(const QString& fileName);
  void SetDocument(const QString& fileName);
  // Replaces the whole text as one undo step that also changes which document it is (Novo, opening one).
  void ReplaceDocument(const QString& text, const QString& fileName);
  // After an undo: a replacement undone gives the text back its own document and changed state.
  void DocumentStepsUndone();
  void UpdateTitle();
  // Says a text with the speech engine once the player's current prompt has ended; nothing without an engine.
  void SayAfterPrompt(const std::u16string& text);

  // Selects the last word and gives it in Windows form.
  std::string SelectLastWord();

  PromptRoutines prompts_;
  unsigned spelling_ = 0;      // counts the spellings begun: a newer one ends the one before
  Speech speech_;
  bool wordEcho_ = false;
  bool movingCaret_ = false;   // the reading itself moves the caret
  bool userActed_ = false;     // the text or the caret changed under a reading: it ends there
  TextKeeper keeper_;
  QString document_;           // the document's file name in the documents folder, empty for a new text
  // The text's document before each replacement still on the undo stack, with the stack's height after it.
  struct DocumentStep {
    int undoHeight;
    QString document;
    bool modified;
  };
  std::vector<DocumentStep> documentSteps_;
  QString keptFailure_;        // why the kept text could not be read, told at the first opening
  bool quietFailures_ = false;
};

extern TTexto* Texto;
