#pragma once
// The desktop's side of the e-mail hand-over: whether a program is set up to
// open mailto: links, and starting the desktop's launcher with a link, whose
// exit status the caller waits for as it sees fit. The system's own lives here;
// tests put a double in its place. It composes no message and waits for nothing.
#include <memory>
#include <optional>

class QUrl;

class MailDesktop {
 public:
  enum class Handler {
    Found,    // the desktop names a program for mailto: links
    Missing,  // the desktop says no program opens them
    Unknown,  // the desktop could not be asked; only the launch will tell
  };

  // One hand-over under way: the desktop's launcher, started with the link.
  class Launch {
   public:
    virtual ~Launch() = default;
    // Nothing while the launcher runs; once it has ended, its exit status
    // (0: the mail program has the message; a crash counts as -1).
    virtual std::optional<int> ExitStatus() = 0;
  };

  virtual ~MailDesktop() = default;
  virtual Handler MailHandler() = 0;
  // Starts handing the link over; nothing when the launcher could not be started.
  // A launcher still running when its Launch is let go runs on by itself.
  virtual std::unique_ptr<Launch> Open(const QUrl& url) = 0;

  // The system's: on Windows the shell's association for "mailto" and its
  // launch; elsewhere xdg-mime's default for x-scheme-handler/mailto, and
  // xdg-open started with the link as its one argument, no shell between.
  static MailDesktop& System();
};
