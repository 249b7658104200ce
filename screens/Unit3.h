#pragma once
// The silent e-mail address screen opened from the editor: one field for the
// recipient; Enter hands a new message with the editor's text to the
// desktop's mail program and closes. It has no player and plays nothing.
#include "Screen.h"

class QLineEdit;

class Temail : public Screen {
  Q_OBJECT
 public:
  Temail(Services& services, QWidget* parent);

  ClickLabel* Label1;
  ClickLabel* Label2;
  ClickLabel* Label5;
  QLineEdit* Edit4;

  void Edit4Click();
  void Edit4KeyPress(std::uint8_t& key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void HandOverMessage();
};

extern Temail* email;
