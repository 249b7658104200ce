#pragma once
// The documents screen: lists the editor's documents newest first, says each
// one's name and place as the user moves, and hands the one chosen with Enter
// back to the editor. It reads and writes no document itself.
#include <QListWidget>
#include <QString>
#include <optional>

#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "Screen.h"
#include "Speech.h"

class TDocumentos : public Screen {
  Q_OBJECT
 public:
  TDocumentos(Services& services, QWidget* parent);

  ClickLabel* Label1;
  QListWidget* ListBox1;
  MediaPlayer MediaPlayer1;

  void FormActivate() override;
  void FormKeyPress(std::uint8_t& key) override;
  keyhelp::Place KeyPlace() const override { return keyhelp::Place::Documents; }
  // Up, Down, Home and End move in the list and say where they land.
  void ListKey(int key);

  // The file name chosen with Enter at the last opening, taken once; nothing after Esc or F.
  std::optional<QString> TakeChosen();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void MoveTo(int row);
  // Scrolls the screen, when it is larger than the window (a large size), so the chosen document is in sight.
  void ShowCurrent();
  void SayCurrent();
  std::vector<std::u16string> ShownNames() const;

  PromptRoutines prompts_;
  Speech speech_;
  QStringList files_;
  std::optional<QString> chosen_;
  bool keyPressed_ = false;  // a key at this opening: the announcement then says no name of its own
};

extern TDocumentos* Documentos;
