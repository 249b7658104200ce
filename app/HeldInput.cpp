#include "HeldInput.h"

#include <QApplication>
#include <QWidget>

HeldInput::HeldInput(int maxDepth, std::function<int()> depth) : maxDepth_(maxDepth), depth_(std::move(depth)) {}

HeldInput::~HeldInput() = default;

bool HeldInput::IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:  // made from a right-button release; it must not run ahead of it
      return true;
    default:
      return false;
  }
}

bool HeldInput::Hold(QObject* receiver, QEvent* event) {
  // Only what reaches a widget is held: a top-level window merely passes its
  // input on to one, and the widget's copy is the one held.
  if (!receiver->isWidgetType() || IsDelivering(event)) return false;
  if (queue_.empty() && MayDeliver()) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();  // a key that waits is no shortcut; its press is held and delivered later
    return true;
  }
  if (!IsUserInput(event->type())) return false;
  queue_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
  Schedule();
  return true;
}

void HeldInput::WaitEnded() {
  if (!queue_.empty() && MayDeliver()) Schedule();
}

void HeldInput::Clear() {
  queue_.clear();
  scheduled_ = false;
}

void HeldInput::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(this, &HeldInput::DeliverNext, Qt::QueuedConnection);
}

void HeldInput::DeliverNext() {
  scheduled_ = false;
  if (queue_.empty() || !MayDeliver()) return;  // a wait that ends schedules it again
  Held next = std::move(queue_.front());
  queue_.pop_front();
  // The next one may come inside this one's waits, as it would have had it not waited.
  if (!queue_.empty()) Schedule();
  QObject* target = TargetFor(next);
  if (!target) return;
  struct Delivering {
    const QEvent*& slot;
    const QEvent* outer;
    Delivering(const QEvent*& s, const QEvent* e) : slot(s), outer(s) { slot = e; }
    ~Delivering() { slot = outer; }
  } delivering(delivering_, next.event.get());
  QCoreApplication::sendEvent(target, next.event.get());
}

QObject* HeldInput::TargetFor(const Held& held) {
  switch (held.event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
      // Typed input goes where the keyboard goes now: a screen opened by an
      // earlier key receives the keys typed after that key.
      if (QWidget* popup = QApplication::activePopupWidget()) return popup;
      if (QWidget* focus = QApplication::focusWidget()) return focus;
      if (QWidget* modal = QApplication::activeModalWidget()) return modal;
      if (QWidget* active = QApplication::activeWindow()) return active;
      return held.receiver.data();
    default: {
      // A click belongs to the place it was made; it is dropped when that place
      // is gone, or stands behind a screen or box opened since.
      auto* widget = qobject_cast<QWidget*>(held.receiver.data());
      if (!widget || !widget->isVisible() || QApplication::activePopupWidget()) return nullptr;
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && widget->window() != modal) return nullptr;
      return widget;
    }
  }
}
