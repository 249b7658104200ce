#include "FakeClock.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
// Counts the events dispatched while it lives.
class EventCounter : public QObject {
 public:
  EventCounter() { QCoreApplication::instance()->installEventFilter(this); }
  ~EventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent*) override {
    ++count;
    return false;
  }
};
}  // namespace

void FakeClock::At(std::uint32_t atMs, std::function<void()> action) {
  actions_.emplace(std::make_pair(atMs, sequence_++), std::move(action));
}

void FakeClock::Idle(std::uint32_t maxMs) {
  // What is posted to Qt's queue wakes a real dispatcher at once: it is
  // dispatched now, and no time passes.
  if (QCoreApplication::instance()) {
    EventCounter counter;
    QCoreApplication::sendPostedEvents();
    if (counter.count > 0) return;
  }
  const std::uint64_t deadline = static_cast<std::uint64_t>(now_) + maxMs;
  if (!actions_.empty() && actions_.begin()->first.first <= deadline) {
    auto next = actions_.begin();
    if (next->first.first > now_) now_ = next->first.first;
    auto action = std::move(next->second);
    actions_.erase(next);
    action();
    return;
  }
  if (maxMs >= 0x10000000u) {  // a loop waiting for input that will never come
    if (onStarved) onStarved();
    return;
  }
  now_ = static_cast<std::uint32_t>(deadline);
}
