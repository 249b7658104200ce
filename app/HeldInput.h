#pragma once
// User input held back while the prompt waits are nested as deep as the
// program allows. Keys, clicks and composed characters that arrive then wait in
// the program's own queue, in the order they came, and are delivered one at a
// time as soon as the nesting is shallow enough again, each inside whatever
// wait runs then, as if it had just arrived. Delivery is posted to Qt's queue,
// so every loop (a wait, a screen's modal loop, a message box) carries it on and
// none sleeps while held input can go. It decides nothing about what an event
// means: the program-wide keys are routed before anything is held.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>

class HeldInput : public QObject {
  Q_OBJECT
 public:
  // Input is handled inside waits nested less deep than maxDepth; depth tells
  // how deep they are nested now.
  HeldInput(int maxDepth, std::function<int()> depth);
  ~HeldInput() override;

  // The events that count as user input here: keys, mouse buttons and moves,
  // the wheel and composed text.
  static bool IsUserInput(QEvent::Type type);

  // Takes a copy of event into the queue when it must wait (the nesting is too
  // deep, or earlier input is still waiting); true when it did, and the caller
  // then stops the event's delivery. A shortcut check that arrives meanwhile is
  // answered "no shortcut", so no command runs ahead of the keys before it.
  bool Hold(QObject* receiver, QEvent* event);

  // True for an event this queue is delivering now: it has been past the
  // program-wide keys already and is not held again.
  bool IsDelivering(const QEvent* event) const { return event && event == delivering_; }

  // A wait has returned: delivery goes on if the nesting allows it now.
  void WaitEnded();

  std::size_t Size() const { return queue_.size(); }
  // Forgets everything held (the program ends, or a test starts afresh).
  void Clear();

 private:
  struct Held {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };

  bool MayDeliver() const { return depth_() < maxDepth_; }
  void Schedule();
  void DeliverNext();
  // Where a held event goes when its turn comes: keyboard input to wherever the
  // keyboard goes then, a click to the widget it was made on, if it still takes clicks.
  static QObject* TargetFor(const Held& held);

  const int maxDepth_;
  std::function<int()> depth_;
  std::deque<Held> queue_;
  const QEvent* delivering_ = nullptr;
  bool scheduled_ = false;
};
