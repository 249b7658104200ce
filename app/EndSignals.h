#pragma once
// The signals that end the program from outside (SIGTERM, SIGINT, SIGHUP):
// the handler only writes the signal's number to a pipe; the event loop reads
// it there and runs onSignal, where Qt may be used. On Windows there are none
// of these to catch: the session's end comes to the application itself.
#include <QObject>
#include <functional>

class QSocketNotifier;

class EndSignals : public QObject {
  Q_OBJECT
 public:
  explicit EndSignals(QObject* parent = nullptr);
  ~EndSignals() override;

  // Runs in the event loop, once for each signal caught.
  std::function<void(int signal)> onSignal;

  // Ends the process as the signal would have without a handler, so whoever
  // started the program sees it ended by that signal.
  [[noreturn]] static void EndAsUncaught(int signal);

 private:
  void ReadPipe();

  QSocketNotifier* notifier_ = nullptr;
};
