#include "Application.h"

#include <QDateTime>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QProxyStyle>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <exception>
#include <optional>

#include "EventPump.h"
#if VOZINDA_LOCALE_COMPOSE
#include "KeyboardLayout.h"
#endif
#include "Fields.h"
#include "LookStyle.h"
#include "QtKeys.h"
#include "Screen.h"
#include "SpeechControl.h"
#include "UserSettings.h"

namespace {

// Qt's menu bars take the keyboard at a lone Alt: the focus leaves the field for
// the bar, and letters become its access letters. The screens run their menus
// from the keyboard themselves, so the bars never take it.
class ScreenStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

}  // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), heldInput_(kMaxInputDepth, [this] { return pump_ ? pump_->Depth() : 0; }) {
  setStyle(new ScreenStyle);
  // No display name: Qt would append it to every screen's caption.
  setApplicationName("vozinda");
  // Message boxes share the screens' look: large text in the screens' colours.
  setStyleSheet(BoxStyleSheet(look_));
  setQuitOnLastWindowClosed(false);  // only the main window's closing ends the program
}

void Application::PrepareKeyboard() {
  // Qt's input methods on Linux compose dead keys their own way: an accent with a
  // letter it does not combine with loses the accent. The program composes them
  // itself (see TypeComposeKey), so nothing typed is lost and the Brazilian
  // layout types as on Windows. Windows composes them before the program sees the key.
#ifndef Q_OS_WIN
  // A user who needs the desktop's input method (VOZINDA_INPUT_METHOD=1) keeps it:
  // its committed text takes the way of typed keys. Qt 6.7 and later read the
  // list QT_IM_MODULES before QT_IM_MODULE, so both are set.
  if (qEnvironmentVariable("VOZINDA_INPUT_METHOD") == QLatin1String("1")) return;
  qputenv("QT_IM_MODULE", "none");
  qputenv("QT_IM_MODULES", "none");
#endif
}

bool Application::IsComposeKey(int qtKey) {
#if VOZINDA_LOCALE_COMPOSE
  if (qtKey == Qt::Key_Multi_key) return true;
#endif
  return AccentFor(qtKey).has_value();
}

#if VOZINDA_LOCALE_COMPOSE
namespace {

// Qt numbers its dead keys in the order of the X keysyms dead_grave to dead_longsolidusoverlay.
xkb_keysym_t KeysymOfComposeKey(int qtKey) {
  if (qtKey == Qt::Key_Multi_key) return XKB_KEY_Multi_key;
  return static_cast<xkb_keysym_t>(qtKey - Qt::Key_Dead_Grave) + XKB_KEY_dead_grave;
}

}  // namespace

void Application::SetComposeSource(localecompose::Table table, std::function<std::optional<std::string>()> layoutName) {
  composer_.SetTable(std::move(table));
  composeTableLoaded_ = true;
  layoutName_ = std::move(layoutName);
}

std::vector<std::uint8_t> Application::TypeComposeKey(int qtKey) {
  if (!composeTableLoaded_) {
    // The locale's table is read at the first dead key or Compose key (a few milliseconds).
    composer_.SetTable(localecompose::Table::ForUserLocale());
    composeTableLoaded_ = true;
  }
  // The layout active now decides; one that cannot be told keeps the program's own rules.
  const std::optional<std::string> name = layoutName_ ? layoutName_() : ActiveKeyboardLayoutName();
  const localecompose::Layout layout = name ? localecompose::LayoutNamed(*name) : localecompose::Layout::Brazilian;
  return composer_.ComposeKey(KeysymOfComposeKey(qtKey), layout);
}

std::vector<std::uint8_t> Application::TypeAfterComposeKeys(std::uint8_t c) { return composer_.CharacterKey(c); }

void Application::ResetComposeKeys() { composer_.Reset(); }
#else
std::vector<std::uint8_t> Application::TypeComposeKey(int qtKey) { return deadKeys_.AccentKey(*AccentFor(qtKey)); }

std::vector<std::uint8_t> Application::TypeAfterComposeKeys(std::uint8_t c) { return deadKeys_.CharacterKey(c); }

void Application::ResetComposeKeys() { deadKeys_.Reset(); }
#endif

QTranslator* Application::LoadQtTranslation() {
  auto* translator = new QTranslator(this);
  const QStringList folders = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               applicationDirPath() + QStringLiteral("/translations"), applicationDirPath()};
  for (const QString& folder : folders) {
    if (translator->load(QStringLiteral("qtbase_pt_BR"), folder)) {
      installTranslator(translator);
      return translator;
    }
  }
  delete translator;
  return nullptr;
}

void Application::SetPump(EventPump* pump) {
  pump_ = pump;
  if (pump_)
    pump_->SetWaitEnded([this](int depth) {
      heldInput_.WaitEnded();
      if (depth == 0 && endRequested_ && !ended_) QTimer::singleShot(0, this, [this] { TryEnd(); });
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
    if (receiver->isWidgetType() && RouteInput(static_cast<QWidget*>(receiver), event)) return true;
    return QApplication::notify(receiver, event);
  } catch (const std::exception& failure) {
    ShowFailure(QString::fromUtf8(failure.what()));
  } catch (...) {
    ShowFailure(QStringLiteral("Erro desconhecido"));
  }
  return true;
}

bool Application::RouteInput(QWidget* receiver, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return RouteKeyEvent(receiver, static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
      if (IgnoredAfterEnd(receiver, event) || heldInput_.Hold(receiver, event)) return true;
      if (DescribesKeysFor(receiver)) {
        // The describer says what the text would type, and types nothing.
        const std::u32string text = static_cast<QInputMethodEvent*>(event)->commitString().toStdU32String();
        if (Screen* screen = ScreenFor(receiver); screen && !text.empty())
          Guarded([&] { screen->DescribeKey({winkeys::KeyStroke{0, false, false, false, text[0]}, {}, false}); });
        return true;
      }
      // Text from an input method takes the same way as typed keys, and only that way.
      if (auto* screen = qobject_cast<Screen*>(receiver->window())) {
        screen->RouteInputMethod(receiver, *static_cast<QInputMethodEvent*>(event));
        return true;
      }
      return false;
    case QEvent::ContextMenu: {
      if (IgnoredAfterEnd(receiver, event) || heldInput_.Hold(receiver, event)) return true;
      // A multi-line field's right click comes to its viewport.
      QWidget* field = WindowsField::Of(receiver) ? receiver : receiver->parentWidget();
      auto* screen = qobject_cast<Screen*>(receiver->window());
      if (!screen || !field || !WindowsField::Of(field)) return false;
      const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
      Guarded([&] {
        screen->ShowFieldMenu(field, menuEvent->globalPos(), menuEvent->reason() == QContextMenuEvent::Keyboard);
      });
      return true;
    }
    case QEvent::MouseButtonPress:
      if (!heldInput_.IsDelivering(event)) {
        bareCtrl_.Interrupt();  // Ctrl+click is a combination, not a stop
        loneAlt_.Interrupt();
      }
      [[fallthrough]];
    default:
      return IgnoredAfterEnd(receiver, event) || heldInput_.Hold(receiver, event);
  }
}

QWidget* Application::KeyboardTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

bool Application::RouteKeyEvent(QWidget* receiver, QKeyEvent* event) {
  // A key the window system sent to a screen that has closed since goes to the one in front now.
  if (!receiver->window()->isVisible()) {
    QWidget* target = KeyboardTarget();
    if (event->type() != QEvent::ShortcutOverride && target && target->window()->isVisible()) {
      QCoreApplication::sendEvent(target, event);
    } else if (event->type() == QEvent::KeyRelease) {
      // With nowhere to go, a release still lets go of its key for the bare Ctrl and the lone Alt.
      const RoutedKey routed(*event);
      RouteProgramKey(receiver, *event, routed.stroke());
    }
    return true;
  }
  // The one stroke of this event, handed to every step below and to the fields.
  const RoutedKey routed(*event);
  const winkeys::KeyStroke& stroke = routed.stroke();
  if (event->type() == QEvent::ShortcutOverride) {
    // A key with the Windows key held is the system's: no shortcut, and its press goes nowhere.
    if (stroke.super) return event->accept(), true;
    // While keys are described, no shortcut of Qt's own may act on one: every key stays a key press.
    if (DescribesKeysFor(receiver)) return event->accept(), true;
    // Alt with a command's access letter stays a key press, so RouteKey drops its held repeats.
    if (auto* screen = qobject_cast<Screen*>(receiver->window()); screen && screen->TakesAccessLetter(stroke))
      return event->accept(), true;
    return heldInput_.Hold(receiver, event);
  }
  // Held input was routed past the program-wide keys when it came.
  if (!heldInput_.IsDelivering(event) && RouteProgramKey(receiver, *event, stroke)) return true;
  if (stroke.super) return true;
  if (IgnoredAfterEnd(receiver, event) || heldInput_.Hold(receiver, event)) return true;
  if (DescribeKeyPress(receiver, *event, stroke)) return true;
  if (RouteAltNumpad(receiver, *event, stroke)) return true;
  if (event->type() != QEvent::KeyPress) return false;
  if (auto* menu = qobject_cast<QMenu*>(receiver)) return RouteMenuKey(menu, event, stroke);
  auto* screen = qobject_cast<Screen*>(receiver->window());
  return screen && screen->RouteKey(receiver, event, stroke);
}

bool Application::RouteAltNumpad(QWidget* receiver, const QKeyEvent& key, const winkeys::KeyStroke& stroke) {
  if (key.type() == QEvent::KeyPress) {
    const auto digit = KeypadDigit(key);
    if (!digit || !stroke.alt || stroke.ctrl) {
      if (key.key() != Qt::Key_Alt) altNumpad_.Reset();  // another key ends the number unread
      return false;
    }
    altNumpad_.Digit(*digit);
    return true;
  }
  if (key.key() != Qt::Key_Alt || !altNumpad_.Typing()) return KeypadDigit(key) && stroke.alt;
  // Alt let go after a number: the character it names is typed, and echoed, where the keys go.
  if (const auto character = altNumpad_.Release())
    if (auto* screen = qobject_cast<Screen*>(receiver->window())) screen->TypeCode(receiver, *character);
  return false;
}

bool Application::RouteMenuKey(QMenu* menu, QKeyEvent* event, const winkeys::KeyStroke& stroke) {
  Screen* screen = ScreenFor(menu);
  if (!screen) return false;
  if (screen->RouteMenuKey(menu, stroke)) return true;
  QApplication::notify(menu, event);
  // A key the menu has no use for is heard as the error sound, as a Windows menu beeps.
  if (!event->isAccepted() && (stroke.vk != 0 || stroke.typed != 0)) screen->MenuCannotUse();
  return true;
}

bool Application::IgnoredAfterEnd(QObject* receiver, QEvent* event) const {
  if (!endRequested_ || !receiver->isWidgetType() || !HeldInput::IsUserInput(event->type())) return false;
  // A failure box still takes its answer, or the program could not end.
  return !qobject_cast<QMessageBox*>(static_cast<QWidget*>(receiver)->window());
}

Screen* Application::ScreenFor(QWidget* widget) {
  for (QWidget* w = widget ? widget->window() : nullptr; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
    if (auto* screen = qobject_cast<Screen*>(w)) return screen;
  return nullptr;
}

bool Application::RouteProgramKey(QWidget* receiver, const QKeyEvent& key, const winkeys::KeyStroke& stroke) {
  if (key.type() == QEvent::KeyRelease) {
    const bool loneAlt = loneAlt_.Release(key.key() == Qt::Key_Alt);
    const bool bareCtrl = bareCtrl_.Release(key.key() == Qt::Key_Control);
    Screen* screen = ScreenFor(receiver);
    if (!screen || (!loneAlt && !bareCtrl)) return false;
    if (DescribesKeysFor(receiver)) {
      // Said at the release, as they act: a Ctrl or an Alt that joins another key says nothing.
      const std::uint16_t vk = bareCtrl ? keyhelp::VK_CONTROL : keyhelp::VK_MENU;
      Guarded([&] { screen->DescribeKey({winkeys::KeyStroke{vk}, {}, false}); });
      return false;
    }
    if (loneAlt) Guarded([&] { screen->LoneAlt(); });
    if (bareCtrl) Guarded([&] { screen->ProgramKeyPress(ProgramCommand::StopSpeech); });
    return false;
  }
  bareCtrl_.Press(key.key() == Qt::Key_Control, key.isAutoRepeat(),
                  key.modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier));
  loneAlt_.Press(key.key() == Qt::Key_Alt, key.isAutoRepeat(),
                 key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier));
  // Described keys take the describer's way, after the held input (see DescribeKeyPress).
  if (DescribesKeysFor(receiver)) return false;
  const auto command = ProgramCommandForKey(stroke);
  if (!command) return false;
  // A held F1 would turn the describer on and off at every repeat, a held F10 the menus.
  const bool toggles = *command == ProgramCommand::KeyHelp || *command == ProgramCommand::MenuBar ||
                       *command == ProgramCommand::FieldMenu;
  if (toggles && key.isAutoRepeat()) return true;
  // A held key repeats its press: while the first press is still answered (a
  // reading, a confirmation), the repeats are dropped instead of nesting.
  if (key.isAutoRepeat() && answeringProgramKeys_.contains(stroke.vk)) return true;
  if (Screen* screen = ScreenFor(receiver)) {
    answeringProgramKeys_.insert(stroke.vk);
    Guarded([&] { screen->ProgramKeyPress(*command); });
    answeringProgramKeys_.remove(stroke.vk);
  }
  return true;  // function keys type nothing and match no menu item
}

bool Application::DescribesKeysFor(QWidget* receiver) const {
  return describingKeys_ && !qobject_cast<QMessageBox*>(receiver->window());
}

void Application::SetDescribingKeys(bool on) {
  describingKeys_ = on;
  ResetComposeKeys();
  altNumpad_.Reset();
}

namespace {
// Keys that are only held with others: the describer lets them pass, and names the key they join.
bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
    case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_CapsLock: case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool Application::DescribeKeyPress(QWidget* receiver, const QKeyEvent& key, const winkeys::KeyStroke& stroke) {
  if (key.type() != QEvent::KeyPress || !DescribesKeysFor(receiver) || IsModifierKey(key.key())) return false;
  Screen* screen = ScreenFor(receiver);
  if (!screen) return false;
  if (key.isAutoRepeat()) return true;  // a held key is described once
  const bool bare = !stroke.shift && !stroke.ctrl && !stroke.alt;
  if (ProgramCommandForKey(stroke) == ProgramCommand::KeyHelp || (stroke.vk == winkeys::VK_ESCAPE && bare)) {
    Guarded([&] { screen->ToggleKeyHelp(); });
    return true;
  }
  keyhelp::Key described{stroke, AccentFor(key.key()), KeypadDigit(key).has_value()};
  if (key.key() == Qt::Key_Menu) described.stroke.vk = keyhelp::VK_APPS;
  Guarded([&] { screen->DescribeKey(described); });
  return true;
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

screenlook::Look ReadLook() {
  screenlook::Look look;
  look.zoom = screenlook::ZoomFromSetting(usersettings::ReadInt(screenlook::kZoomKey, screenlook::kNormalZoom));
  look.scheme = screenlook::SchemeFromSetting(usersettings::ReadString(screenlook::kSchemeKey, {}).toStdString());
  return look;
}

void SaveLook(const screenlook::Look& look) {
  usersettings::WriteInt(screenlook::kZoomKey, look.zoom);
  usersettings::WriteString(screenlook::kSchemeKey, QString::fromLatin1(screenlook::SchemeFor(look.scheme).settingName));
}

std::function<void(const QString&)>& FailureHook() {
  static std::function<void(const QString&)> hook;
  return hook;
}
}  // namespace

void Application::SetFailureHook(std::function<void(const QString&)> hook) { FailureHook() = std::move(hook); }

namespace {
// The failure box: Enter, Space and Esc answer it; every other key says it again.
class FailureBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  std::function<void()> sayAgain;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Space: case Qt::Key_Escape:
        QMessageBox::keyPressEvent(event);
        return;
      // A modifier alone, or a key held down, is no key of its own.
      case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
      case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_Super_L: case Qt::Key_Super_R:
        break;
      default:
        if (!event->isAutoRepeat() && sayAgain) sayAgain();
        break;
    }
    event->accept();  // nothing typed here is lost unheard, and nothing else acts on it
  }
};
}  // namespace

QString Application::FailureSpeech(const QString& message) {
  return FailureText(message) + QString::fromUtf8(" Para fechar, tecle Enter.");
}

void Application::ShowFailure(const QString& message) {
  if (FailureHook()) {
    FailureHook()(FailureText(message));
    return;
  }
  auto* app = instance();
  QWidget* parent = QApplication::activeModalWidget();
  if (!parent) parent = QApplication::activeWindow();
  // With another application active, a box without a parent could open behind
  // the maximized main window.
  if (!parent && app) parent = app->mainScreen_;
  FailureBox box(QMessageBox::Critical, kTitle, FailureText(message), QMessageBox::Ok, parent);
  box.setObjectName("FailureBox");
  box.setInformativeText(QString::fromUtf8("Para fechar, tecle Enter."));
  Screen* screen = ScreenFor(parent);
  const QString speech = FailureSpeech(message);
  // Saying the box must not fail in turn: a box that cannot be heard is still shown.
  const auto say = [&](bool now) {
    if (!screen) return;
    try {
      screen->SayFailure(speech, now, [&box] { return box.isVisible(); });
    } catch (...) {
    }
  };
  box.sayAgain = [&] { say(true); };
  const QPointer<QWidget> wasActive = QApplication::activeWindow();
  if (app) app->EnterModal();
  if (app && app->pump()) {
    // The box's own loop, as a screen's: it dispatches and sleeps on the prompt wait's clock.
    box.setAttribute(Qt::WA_ShowModal, true);
    box.show();
    say(false);
    while (box.isVisible()) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      if (!box.isVisible()) break;
      app->pump()->clock().Idle(kForever);
    }
  } else {
    box.exec();
  }
  if (screen) screen->EndFailureSpeech();
  // Without a window manager no window is active once the box has gone: the
  // keys typed next would go nowhere.
  if (wasActive && wasActive != &box && wasActive->isVisible()) {
    wasActive->activateWindow();
    QApplication::setActiveWindow(wasActive);
  }
  if (app) app->LeaveModal();
}

void Application::SetMainScreen(Screen* screen) { mainScreen_ = screen; }

namespace {
orientation::LocalTime SystemLocalTime() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return {date.year(), date.month(), date.day(), date.dayOfWeek() % 7, time.hour(), time.minute()};
}

std::function<orientation::LocalTime()>& LocalTimeSource() {
  static std::function<orientation::LocalTime()> source = SystemLocalTime;
  return source;
}
}  // namespace

void Application::SetLocalTime(std::function<orientation::LocalTime()> now) {
  LocalTimeSource() = now ? std::move(now) : SystemLocalTime;
}

orientation::LocalTime Application::LocalTimeNow() { return LocalTimeSource()(); }

bool Application::SecondPress(int key) { return secondPress_.Press(key, pump_ ? pump_->clock().Ticks() : 0); }

CaretStyle* Application::caretStyle() {
  if (!caretStyle_) {
    caretStyle_ = new CaretStyle;  // lives as long as the application: fields keep a pointer to it
    caretStyle_->setParent(this);
  }
  caretStyle_->SetCaretWidth(screenlook::CaretWidth(look_.zoom));
  return caretStyle_;
}

void Application::SetLook(const screenlook::Look& look) {
  if (look == look_) return;
  look_ = look;
  SaveLook(look_);
  ApplyLook();
}

void Application::LoadLook() {
  const screenlook::Look kept = ReadLook();
  if (kept == look_) return;
  look_ = kept;
  ApplyLook();
}

void Application::ApplyLook() {
  setStyleSheet(BoxStyleSheet(look_));
  for (QWidget* widget : topLevelWidgets())
    if (auto* screen = qobject_cast<Screen*>(widget)) screen->ApplyLook();
}

void Application::EnterModal() {
  if (modalDepth_++ == 0) KeepMainOnTop(false);  // the screen or box stands in front of it
}

void Application::LeaveModal() {
  if (--modalDepth_ > 0) return;
  KeepMainOnTop(true);
  if (endRequested_ && !ended_) QTimer::singleShot(0, this, [this] { TryEnd(); });
}

void Application::KeepMainOnTop(bool onTop) {
  if (!mainScreen_ || !(mainScreen_->windowFlags() & Qt::WindowStaysOnTopHint)) return;
  // QWidget::setWindowFlag would re-create the native window, which flickers
  // and loses the focus; the window handle's flag changes only its stacking.
  if (QWindow* window = mainScreen_->windowHandle()) window->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

void Application::ResetState() {
  ResetComposeKeys();
  endRequested_ = false;
  ended_ = false;
  inMainLoop_ = false;
  modalDepth_ = 0;
  heldInput_.Clear();
  bareCtrl_ = {};
  loneAlt_ = {};
  altNumpad_.Reset();
  answeringProgramKeys_.clear();
  describingKeys_ = false;
  secondPress_ = {};
  if (look_ != screenlook::Look{}) {
    look_ = {};
    ApplyLook();
  }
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
  if (pump_) pump_->clock().Idle(kForever);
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
