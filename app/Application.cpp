#include "Application.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <exception>
#include <optional>

#include "EventPump.h"
#include "QtKeys.h"
#include "Screen.h"
#include "SpeechControl.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // No display name: Qt would append it to every screen's caption.
  setApplicationName("vozinda");
  // Message boxes share the screens' look: large yellow text on black.
  setStyleSheet(
      "QMessageBox { background-color: black; }"
      "QMessageBox QLabel { color: yellow; font-family: Arial; font-size: 32px; }"
      "QMessageBox QPushButton { color: black; background-color: yellow; font-family: Arial; font-size: 32px;"
      " min-width: 140px; padding: 6px 16px; border: 3px solid yellow; }"
      "QMessageBox QPushButton:focus { border: 3px solid white; }");
  setQuitOnLastWindowClosed(false);  // only the main window's closing ends the program
}

void Application::SetPump(EventPump* pump) {
  pump_ = pump;
  if (pump_)
    pump_->SetOutermostWaitEnded([this] {
      if (endRequested_ && !ended_) QTimer::singleShot(0, this, [this] { TryEnd(); });
    });
}

bool Application::notify(QObject* receiver, QEvent* event) {
  // Each event dispatched is one handler run: the prompts it asks for form its
  // chain, which a stop drops. Input carries its time, so input pressed before a
  // stop and handled after it stays silent.
  std::optional<SpeechControl::Chain> chain;
  if (speech_)
    chain.emplace(*speech_, event->isInputEvent() ? static_cast<QInputEvent*>(event)->timestamp() : 0);
  try {
    if (event->type() == QEvent::ShortcutOverride && receiver->isWidgetType()) {
      // Alt with a command's access letter stays a key press, so RouteKey drops its held repeats.
      if (auto* screen = qobject_cast<Screen*>(static_cast<QWidget*>(receiver)->window()))
        if (screen->TakesAccessLetter(*static_cast<QKeyEvent*>(event))) {
          event->accept();
          return true;
        }
    }
    if (receiver->isWidgetType() && RouteProgramKey(static_cast<QWidget*>(receiver), event)) return true;
    if (event->type() == QEvent::KeyPress && receiver->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(receiver);
      if (auto* screen = qobject_cast<Screen*>(widget->window()))
        if (screen->RouteKey(widget, static_cast<QKeyEvent*>(event))) return true;
    }
    return QApplication::notify(receiver, event);
  } catch (const std::exception& failure) {
    ShowFailure(QString::fromUtf8(failure.what()));
  } catch (...) {
    ShowFailure(QStringLiteral("Erro desconhecido"));
  }
  return true;
}

Screen* Application::ScreenFor(QWidget* widget) {
  for (QWidget* w = widget ? widget->window() : nullptr; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
    if (auto* screen = qobject_cast<Screen*>(w)) return screen;
  return nullptr;
}

bool Application::RouteProgramKey(QWidget* receiver, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      bareCtrl_.Press(key->key() == Qt::Key_Control, key->isAutoRepeat());
      const auto command = ProgramCommandForKey(KeyStrokeFrom(*key));
      if (!command) return false;
      if (Screen* screen = ScreenFor(receiver)) Guarded([&] { screen->ProgramKeyPress(*command); });
      return true;  // function keys type nothing and match no menu item
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (!bareCtrl_.Release(key->key() == Qt::Key_Control)) return false;
      if (Screen* screen = ScreenFor(receiver)) Guarded([&] { screen->ProgramKeyPress(ProgramCommand::StopSpeech); });
      return false;
    }
    case QEvent::MouseButtonPress:
      bareCtrl_.Interrupt();  // Ctrl+click is a combination, not a stop
      return false;
    default:
      return false;
  }
}

void Application::Guarded(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& failure) {
    ShowFailure(QString::fromUtf8(failure.what()));
  } catch (...) {
    ShowFailure(QStringLiteral("Erro desconhecido"));
  }
}

QString Application::FailureText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

namespace {
std::function<void(const QString&)>& FailureHook() {
  static std::function<void(const QString&)> hook;
  return hook;
}
}  // namespace

void Application::SetFailureHook(std::function<void(const QString&)> hook) { FailureHook() = std::move(hook); }

void Application::ShowFailure(const QString& message) {
  if (FailureHook()) {
    FailureHook()(FailureText(message));
    return;
  }
  auto* app = instance();
  QWidget* parent = QApplication::activeModalWidget();
  if (!parent) parent = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, kTitle, FailureText(message),
                  QMessageBox::Ok, parent);
  box.setObjectName("FailureBox");
  if (app) app->EnterModal();
  box.exec();
  if (app) app->LeaveModal();
}

void Application::LeaveModal() {
  if (--modalDepth_ == 0 && endRequested_ && !ended_) QTimer::singleShot(0, this, [this] { TryEnd(); });
}

void Application::ResetState() {
  endRequested_ = false;
  ended_ = false;
  inMainLoop_ = false;
  modalDepth_ = 0;
}

void Application::RequestEnd() {
  endRequested_ = true;
  TryEnd();
}

void Application::TryEnd() {
  if (ended_ || !endRequested_) return;
  if (pump_ && pump_->Depth() > 0) return;  // the waiting handler runs to its end first
  if (modalDepth_ > 0) return;
  ended_ = true;
}

bool Application::RunLoopOnce() {
  if (ended_) return false;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (ended_) return false;
  if (pump_) pump_->clock().Idle(kForever, true);
  return !ended_;
}

int Application::Run(Screen& mainScreen) {
  mainScreen.ShowMain();
  inMainLoop_ = true;
  TryEnd();
  while (RunLoopOnce()) {
  }
  inMainLoop_ = false;
  return 0;
}
