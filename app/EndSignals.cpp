/*
 * Carries termination signals from an async handler into Qt's event loop through a pipe. The
 * constructor opens the pipe, watches its read end and only then installs the handlers; the
 * destructor undoes this in reverse. EndAsUncaught stands apart and ends the process.
 */
#include "EndSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <cstdlib>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
#ifndef Q_OS_WIN
// At file scope because a signal handler gets no object pointer; -1 marks an end that is not open.
int pipeEnds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Async-signal-safe: one write of one byte, errno kept for the interrupted code.
void OnSignal(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
  errno = saved;
}
#endif
}  // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
#ifndef Q_OS_WIN
  // Without a pipe no handler is installed, and the null notifier_ makes the destructor do
  // nothing.
  if (::pipe(pipeEnds) != 0) return;
  for (int end : pipeEnds) {
    ::fcntl(end, F_SETFD, FD_CLOEXEC);
    ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
  }
  notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { ReadPipe(); });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
#endif
}

EndSignals::~EndSignals() {
#ifndef Q_OS_WIN
  if (!notifier_) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  // Default actions come back before the pipe closes, so no handler writes to a closed descriptor.
  for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
  delete notifier_;
  notifier_ = nullptr;
  for (int& end : pipeEnds) {
    ::close(end);
    end = -1;
  }
#endif
}

void EndSignals::ReadPipe() {
#ifndef Q_OS_WIN
  unsigned char number;
  // The read end is non-blocking, so the loop stops once the pipe is drained.
  while (::read(pipeEnds[0], &number, 1) == 1)
    if (onSignal) onSignal(number);
#endif
}

void EndSignals::EndAsUncaught(int signal) {
#ifndef Q_OS_WIN
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, signal);
  ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  ::raise(signal);
#endif
  // Reached if raise did not end the process; SIGTERM, 15, then exits with 143.
  std::_Exit(128 + signal);
}
