#pragma once
// The silent e-mail address screen opened from the editor: one field for the
// recipient; Enter hands a new message with the editor's text to the
// desktop's mail program and closes once the desktop's launcher has ended well
// (or still runs after a short wait, saying meanwhile that the mail program is
// opening); the screen keeps answering keys while it waits. Enter on an empty
// or untouched field closes without a message. A refused address or a failed
// hand-over keeps the screen open and says why, in a prompt on the editor's
// player (this screen has none of its own) and in the failure box. The address
// field echoes and speaks its edits as the editor's field does, on the editor's player.
#include <optional>

#include "MailDesktop.h"
#include "Screen.h"
#include "Speech.h"

class EventPump;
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
  keyhelp::Place KeyPlace() const override { return keyhelp::Place::EmailAddress; }

  // Where the message goes: the system's desktop unless a test puts a double here.
  void SetMailDesktop(MailDesktop& desktop) { desktop_ = &desktop; }

  // The launcher's wait: after kSlowLaunchMs it says the mail program is
  // opening; after kLaunchWaitMs a launcher still running counts as done.
  static constexpr std::uint32_t kSlowLaunchMs = 1000;
  static constexpr std::uint32_t kLaunchWaitMs = 4000;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True once the mail program has the message.
  bool HandOverMessage(const QString& address);
  // Waits for the launcher's exit status, events dispatched meanwhile; nothing
  // when it still runs at the bound.
  std::optional<int> AwaitLaunch(MailDesktop::Launch& launch);
  // The answer to a hand-over that did not happen: its prompt, then its box.
  void Refuse(const char* prompt, const QString& message);

  MailDesktop* desktop_;
  EventPump& pump_;
  bool handingOver_ = false;
  Speech speech_;  // the address's lines and selections, on the editor's player
};

extern Temail* email;
