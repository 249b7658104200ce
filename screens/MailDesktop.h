#pragma once
// The desktop's side of the e-mail hand-over: whether a program is set up to
// open mailto: links, and handing a link to it. The system's own lives here;
// tests put a double in its place. It composes no message.
class QUrl;

class MailDesktop {
 public:
  enum class Handler {
    Found,    // the desktop names a program for mailto: links
    Missing,  // the desktop says no program opens them
    Unknown,  // the desktop could not be asked; only the launch will tell
  };

  virtual ~MailDesktop() = default;
  virtual Handler MailHandler() = 0;
  // Hands the link over; false when the desktop could not start the program.
  virtual bool Open(const QUrl& url) = 0;

  // The system's: on Windows the shell's association for "mailto", elsewhere
  // xdg-mime's default for x-scheme-handler/mailto; the launch by Qt.
  static MailDesktop& System();
};
