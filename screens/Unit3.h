#pragma once
// The silent e-mail address screen opened from the editor: one field for the
// recipient; Enter hands a new message with the editor's text to the
// desktop's mail program and closes. Enter on an empty or untouched field
// closes without a message. A refused address or a failed hand-over keeps the
// screen open and says why, in a prompt on the editor's player (this screen has
// none of its own) and in the failure box.
#include "Screen.h"

class MailDesktop;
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

  // Where the message goes: the system's desktop unless a test puts a double here.
  void SetMailDesktop(MailDesktop& desktop) { desktop_ = &desktop; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True once the mail program has the message.
  bool HandOverMessage(const QString& address);
  // The answer to a hand-over that did not happen: its prompt, then its box.
  void Refuse(const char* prompt, const QString& message);

  MailDesktop* desktop_;
};

extern Temail* email;
