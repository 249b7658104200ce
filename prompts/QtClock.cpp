#include "QtClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>

std::uint32_t QtClock::Ticks() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void QtClock::Idle(std::uint32_t maxMs) {
  // A precise single-shot timer wakes the dispatcher at the deadline; any event
  // arriving earlier wakes it sooner.
  QTimer wake;
  wake.setTimerType(Qt::PreciseTimer);
  wake.setSingleShot(true);
  wake.start(static_cast<int>(std::min<std::uint32_t>(maxMs, 1u << 30)));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
