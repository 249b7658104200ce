#include "Screen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <optional>

#include "Application.h"
#include "CharPrompts.h"
#include "Cp1252.h"
#include "MenuBarKeys.h"
#include "ProgramPath.h"
#include "Fields.h"
#include "LookStyle.h"
#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "Speech.h"
#include "SpeechEngine.h"
#include "QtKeys.h"

namespace {


// Keys whose handler is still running; an auto-repeat of such a key is dropped,
// so a held key cannot pile up nested announcements.
QSet<int>& BusyKeys() {
  static QSet<int> keys;
  return keys;
}

// Marks a key busy for the length of a scope, so an early return or an exception releases it too.
// RouteKey looks in the set before it makes one of these.
struct BusyKey {
  int key;
  explicit BusyKey(int k) : key(k) { BusyKeys().insert(key); }
  ~BusyKey() { BusyKeys().remove(key); }
};

// Windows hands the program dead keys already composed with the next key;
// elsewhere the keys come as pressed and the screens compose them.
bool SystemComposesDeadKeys() { return QGuiApplication::platformName() == QLatin1String("windows"); }

// The characters a typed character gives after the keyboard's pending dead key, if any.
std::vector<std::uint8_t> AfterDeadKey(std::uint8_t c) {
  // The answer is a list because a pending dead key can change what one typed character gives;
  // callers type whatever it holds, in order.
  if (SystemComposesDeadKeys()) return {c};
  return Application::instance()->TypeAfterComposeKeys(c);
}

// The low byte of the value is the key and the higher bits are modifiers: 'S' with kCtrlBit
// becomes Ctrl+S. A key other than a letter or digit, or one with no modifier, gives no text, but
// its value can still be matched by FindShortcut.
QString ShortcutText(std::uint16_t value) {
  if (value == 0) return {};
  int key = value & 0xFF;
  if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) return {};
  if ((value & (winkeys::kCtrlBit | winkeys::kAltBit | winkeys::kShiftBit)) == 0) return {};
  int combined = key;
  if (value & winkeys::kShiftBit) combined |= Qt::SHIFT;
  if (value & winkeys::kCtrlBit) combined |= Qt::CTRL;
  if (value & winkeys::kAltBit) combined |= Qt::ALT;
  return QKeySequence(combined).toString(QKeySequence::NativeText);
}

// The client area's view: it scrolls only to show the focused control, or by the
// mouse wheel; keys are the screen's, never its.
class ClientScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  // An ignored key event goes on to the parent widget, so arrows and Page keys do not scroll the
  // view.
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

// A label the screen sized to its text, which it sizes again for its font.
const char* const kSizesToText = "sizesToText";

// A field that takes input: kept inside the visible area when the screen is zoomed.
bool IsInputField(const QWidget* control) {
  return (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control)) &&
         control->isEnabled();
}

// The font at a zoom: its pixel size (or point size) grown by it.
QFont ScaledFont(QFont font, int zoom) {
  // A font sized in points reports a pixel size of -1, so the pixel size is tried first. Qt
  // rejects a pixel size of 0, hence the floor of 1. In points, 10 at 150 % gives 15.
  if (font.pixelSize() > 0)
    font.setPixelSize(std::max(1, screenlook::Scaled(font.pixelSize(), zoom)));
  else if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() * zoom / 100.0);
  return font;
}

QRect ScaledRect(const QRect& r, int zoom) {
  using screenlook::Scaled;
  return QRect(Scaled(r.x(), zoom), Scaled(r.y(), zoom), Scaled(r.width(), zoom), Scaled(r.height(), zoom));
}

// Finds the letter after the first single '&', in upper case so it can be compared with a
// virtual-key code. A doubled '&&' is a literal ampersand and is skipped: "Sons && &Voz" gives
// 'V'. A caption with no mark, or with '&' as its last character, gives 0.
char16_t AccessLetter(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] == u'&') {
      if (caption[i + 1] == u'&') {
        ++i;
        continue;
      }
      return caption[i + 1].toUpper().unicode();
    }
  }
  return 0;
}

// A menu item's recording, where the screen's folder has one, is named by its caption with this type.
constexpr char kMenuRecordingType[] = "mp3";

// A menu item's caption as heard: no access-letter mark, no shortcut after the tab.
QString HeardCaption(const QString& text) {
  // "&Abrir\tCtrl+A" is heard as "Abrir". Each mark is dropped and the character after it kept, so
  // "A && B" becomes "A & B".
  QString caption = text.section(u'\t', 0, 0);
  QString heard;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    heard += caption[i];
  }
  return heard;
}

// Separators and disabled or hidden items are passed over. The result is null when nothing is
// left, so callers test it.
QAction* FirstItem(const QMenu* menu) {
  for (QAction* action : menu->actions())
    if (!action->isSeparator() && action->isEnabled() && action->isVisible()) return action;
  return nullptr;
}

}  // namespace

// A click is a left-button release inside the label; a press that is dragged off before the
// release runs nothing.
void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // The command's failure is shown here, so it never unwinds through Qt's own code.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
    Application::Guarded(onClick);
}

Screen::Screen(QWidget* parent, const QString& caption, TitleButtons buttons) : QDialog(parent) {
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (buttons == TitleButtons::MinimizeMaximize) flags |= Qt::WindowMinMaxButtonsHint;
  setWindowFlags(flags);
  setWindowTitle(caption);
  setSizeGripEnabled(false);
  view_ = new ClientScrollArea(this);
  view_->setObjectName("ClientView");
  // PlaceControls takes the view's size as the room for controls, which holds because there is no
  // frame.
  view_->setFrameShape(QFrame::NoFrame);
  view_->setFocusPolicy(Qt::NoFocus);
  // The client widget gets its size from PlaceControls; a resizable view would override it.
  view_->setWidgetResizable(false);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  client_ = new QWidget;
  client_->setObjectName("Client");
  // A plain QWidget used as a container needs this attribute to paint a background from the style
  // sheet.
  client_->setAttribute(Qt::WA_StyledBackground);
  view_->setWidget(client_);
  focusFrame_ = new FocusFrame(client_);
  // A null new widget means that the application lost the focus, and the frame then stays where it
  // is. Giving this as the context ends the connection with the screen.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!now || now->window() != this) return;
    FrameFocusedField();
    ShowFocusedControl();
  });
  // Comes last, because it lays out the view and the client area and moves the focus frame, which
  // must all exist.
  ApplyLook();
}

QFont Screen::MakeFont(const FontSpec& spec) {
  QFont font(spec.face);
  // Sizes are in pixels, like the control geometry, so text keeps its proportion to its control
  // whatever the display's DPI.
  font.setPixelSize(spec.pixelHeight);
  if (spec.bold) font.setBold(true);
  if (spec.face == "Arial Black") font.setWeight(QFont::Black);  // the face is heavy, bold or not
  return font;
}

void Screen::SetMainMenu(std::vector<MenuItemSpec> items) {
  menu_ = std::move(items);
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName("MainMenu1");
  // A native bar would leave the window on some platforms; this one is positioned by resizeEvent
  // and highlighted through setActiveAction.
  menuBar_->setNativeMenuBar(false);
  menuBar_->setFont(MakeFont({"Arial", 27}));
  BuildMenu(menuBar_, menu_);
  // Makes room for the new bar above the client area. The null event asks for layout alone,
  // without QDialog's own resize handling.
  resizeEvent(nullptr);
}

// Turns the item list into actions, calling itself for submenus. The caption "-" makes a
// separator, an item with children makes a submenu, and anything else makes a command.
void Screen::BuildMenu(QWidget* menu, const std::vector<MenuItemSpec>& items) {
  for (const auto& item : items) {
    QAction* action = nullptr;
    if (item.caption == "-") {
      action = new QAction(menu);
      action->setSeparator(true);
      menu->addAction(action);
    } else if (!item.items.empty()) {
      auto* sub = new QMenu(item.caption, menu);
      sub->setObjectName(item.name);
      sub->setFont(MakeFont({"Arial", 27}));
      HearMenu(sub, HeardCaption(item.caption));
      action = sub->menuAction();
      menu->addAction(action);
      BuildMenu(sub, item.items);
    } else {
      QString text = item.caption;
      // The shortcut is shown as text after a tab and is not registered with Qt. RouteKey and
      // RouteMenuKey run it, so it cannot fire twice. Items directly on the bar show none.
      if (qobject_cast<QMenu*>(menu)) {
        const QString shortcut = ShortcutText(item.shortcut);
        if (!shortcut.isEmpty()) text += u'\t' + shortcut;
      }
      action = new QAction(text, menu);
      // The command is captured by value, so the connection does not depend on the item staying in
      // place.
      auto command = item.onClick;
      connect(action, &QAction::triggered, this, [command] {
        if (command) Application::Guarded(command);
      });
      menu->addAction(action);
    }
    action->setObjectName(item.name);
    action->setData(item.shortcut);  // the shortcut value the item is matched by (0 for none)
    // Bar items need a name of their own: ChooseBarItem, ShowBarItem and BarIndexOf find their
    // action by it. A second item with the same name would replace the first in this table.
    if (!item.name.isEmpty()) actions_.insert(item.name, action);
  }
}

// Searches depth first and the first match wins. An item without a command is passed over, though
// its children are still searched, and a value of 0 matches nothing. The result points into the
// given list and is valid while that list is unchanged.
const MenuItemSpec* Screen::FindShortcut(const std::vector<MenuItemSpec>& items, std::uint16_t value) const {
  for (const auto& item : items) {
    if (item.shortcut != 0 && item.shortcut == value && item.onClick) return &item;
    if (const auto* found = FindShortcut(item.items, value)) return found;
  }
  return nullptr;
}

// A failure in the command goes on to the caller, unlike one started by clicking the menu item,
// which Guarded handles. False means that no item has this value and the key is still free for
// other uses.
bool Screen::RunShortcut(std::uint16_t value) {
  const MenuItemSpec* item = FindShortcut(menu_, value);
  if (!item) return false;
  auto command = item->onClick;  // the menu may not be touched while the command runs
  command();
  return true;
}

// The letter must be upper case, as AccessLetter returns it. The first bar item with that letter
// takes the key, even if it has neither a menu nor a command.
bool Screen::RunAccessLetter(char16_t letter) {
  if (!menuBar_ || letter == 0) return false;
  for (const auto& item : menu_) {
    if (AccessLetter(item.caption) != letter) continue;
    ChooseBarItem(item);
    return true;
  }
  return false;
}

void Screen::ChooseBarItem(const MenuItemSpec& item) {
  if (!item.items.empty()) {
    OpenMenu(actions_.value(item.name));
  } else if (item.onClick) {
    auto command = item.onClick;  // the menu may not be touched while the command runs
    command();
  }
}

// Tells whether RunAccessLetter would do something for this stroke, without doing it. Ctrl is
// excluded because Ctrl+Alt can stand for AltGr, which types characters.
bool Screen::TakesAccessLetter(const winkeys::KeyStroke& stroke) const {
  if (!menuBar_ || !stroke.alt || stroke.ctrl || stroke.vk < 'A' || stroke.vk > 'Z') return false;
  for (const auto& item : menu_)
    if (AccessLetter(item.caption) == stroke.vk) return !item.items.empty() || item.onClick;
  return false;
}

void Screen::HearMenu(QMenu* menu, const QString& name) {
  connect(menu, &QMenu::aboutToShow, this, [this, menu, name] {
    // Said once the menu is up, as a handler run of its own, so its wait takes keys.
    opening_ = menu;
    QMetaObject::invokeMethod(this, [this, menu, name] { Application::Guarded([&] { AnnounceMenu(menu, name); }); },
                              Qt::QueuedConnection);
  });
  // While opening_ still names this menu its hovers are silent, so the first item, highlighted
  // during opening, does not talk over the menu's name.
  connect(menu, &QMenu::hovered, this, [this, menu](QAction* action) {
    if (opening_ != menu && menu->isVisible()) SayMenuItem(HeardCaption(action->text()));
  });
}

void Screen::AnnounceMenu(QMenu* menu, const QString& name) {
  if (opening_ != menu) return;  // closed, or another menu opened meanwhile
  // Cleared before speaking, so that moves made during the wait below are spoken by the hovered
  // handler.
  opening_ = nullptr;
  if (!menu->isVisible()) return;
  SayMenuItem(name);
  // SayMenuItem raises this counter at each call. If it is 7 here and the user moves to another
  // item during the wait, it becomes 8, and the active item is not said a second time.
  const std::uint64_t said = menuSpeech_;
  if (TalkingScreen()) TalkingScreen()->prompts_->WaitUntilSilent(*TalkingScreen()->player_);
  if (said != menuSpeech_ || !menu->isVisible()) return;  // a move said its own item meanwhile
  if (QAction* active = menu->activeAction()) SayMenuItem(HeardCaption(active->text()));
}

// The recording goes by the caption itself: "Abrir" is looked for as "Abrir.mp3" in the talking
// screen's folder. Without such a file the caption is synthesized. The counter goes up even when
// no screen can talk, so AnnounceMenu still notices the move.
void Screen::SayMenuItem(const QString& caption) {
  ++menuSpeech_;
  Screen* talking = TalkingScreen();
  if (!talking) return;
  const std::string text = cp1252::fromUtf8(caption.toStdString());
  const std::string recording = text + '.' + kMenuRecordingType;
  if (fileExists(talking->prompts_->settings().folder + recording))
    talking->prompts_->PlayPromptNow(recording, *talking->player_);
  else
    SayText(text);
}

void Screen::MenuCannotUse() {
  if (Screen* talking = TalkingScreen()) talking->prompts_->PlayErrorNow(*talking->player_);
}

// The action must belong to the bar and not be null. barItem_ is cleared because it stands for a
// highlighted item that has no menu; with a popup open, RouteKey leaves the keys to the popup.
void Screen::OpenMenu(QAction* barAction) {
  barItem_ = -1;
  menuBar_->setActiveAction(barAction);
  // Opened from the keyboard, a menu highlights its first item.
  if (QMenu* menu = barAction->menu(); menu && menu->isVisible())
    if (QAction* first = FirstItem(menu)) menu->setActiveAction(first);
}

// The index must be within menu_. An item with a menu opens it and is announced through HearMenu;
// one without is spoken here, and barItem_ sends the next keys to MenuBarKey.
void Screen::ShowBarItem(int index) {
  const MenuItemSpec& item = menu_[static_cast<std::size_t>(index)];
  QAction* action = actions_.value(item.name);
  if (!item.items.empty()) {
    OpenMenu(action);
    return;
  }
  barItem_ = index;
  menuBar_->setActiveAction(action);  // an item with no menu is only highlighted
  SayMenuItem(HeardCaption(item.caption));
}

// Gives -1 for a submenu or a field's context menu, as neither is the menu of a bar item.
int Screen::BarIndexOf(const QMenu* menu) const {
  for (std::size_t i = 0; i < menu_.size(); ++i)
    if (actions_.value(menu_[i].name) == menu->menuAction()) return static_cast<int>(i);
  return -1;
}

void Screen::LeaveMenus() {
  barItem_ = -1;
  // Also cancels an announcement that is queued but not yet said: AnnounceMenu finds another value
  // here and returns.
  opening_ = nullptr;
  // A popup whose parent chain leads to another screen is left open.
  if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget()); popup && ScreenFor(popup) == this)
    popup->hide();
  if (menuBar_) menuBar_->setActiveAction(nullptr);
}

Screen* Screen::ScreenFor(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (auto* screen = qobject_cast<Screen*>(w)) return screen;
  return nullptr;
}

// Works as a toggle: with a menu or bar item up it leaves them, otherwise it goes to the first bar
// item. The state is read before LeaveMenus, which resets barItem_.
void Screen::LoneAlt() {
  if (!menuBar_ || menu_.empty()) return;
  const bool menusUp = barItem_ >= 0 || QApplication::activePopupWidget();
  LeaveMenus();
  if (!menusUp) ShowBarItem(0);
}

// Call it with barItem_ set to a valid index, which also means menu_ is not empty and the
// remainders below are defined. False hands the key back to the caller.
bool Screen::MenuBarKey(const winkeys::KeyStroke& stroke) {
  const int count = static_cast<int>(menu_.size());
  switch (menukeys::ForBarKey(stroke)) {
    case menukeys::BarAnswer::None: return false;
    // Adding count - 1 steps back without going negative: with 4 items, index 0 gives (0 + 3) % 4
    // = 3. Next wraps the other way, from 3 to 0.
    case menukeys::BarAnswer::Previous: ShowBarItem((barItem_ + count - 1) % count); return true;
    case menukeys::BarAnswer::Next: ShowBarItem((barItem_ + 1) % count); return true;
    case menukeys::BarAnswer::Leave: LeaveMenus(); return true;
    case menukeys::BarAnswer::Choose: {
      // The item is looked up before LeaveMenus sets barItem_ to -1. The menus close first, so the
      // command or the newly opened menu starts from a clear state.
      const MenuItemSpec& item = menu_[static_cast<std::size_t>(barItem_)];
      LeaveMenus();
      ChooseBarItem(item);
      return true;
    }
    case menukeys::BarAnswer::Letter: {
      // The position is kept because LeaveMenus erases it. If no item has the letter, the
      // highlight returns there without speech, and the error sound is all that is heard.
      const int at = barItem_;
      LeaveMenus();
      if (RunAccessLetter(static_cast<char16_t>(stroke.vk))) return true;
      ShowBarItemQuietly(at);
      MenuCannotUse();
      return true;
    }
    case menukeys::BarAnswer::Shortcut:
      // Looked up before leaving, so a key that is no shortcut keeps the user's place on the bar.
      if (FindShortcut(menu_, winkeys::shortcutValue(stroke))) {
        LeaveMenus();
        RunShortcut(winkeys::shortcutValue(stroke));
        return true;
      }
      MenuCannotUse();
      return true;
    case menukeys::BarAnswer::CannotUse: MenuCannotUse(); return true;
  }
  return true;
}

// Restores the highlight without opening a menu or saying the caption, unlike ShowBarItem.
void Screen::ShowBarItemQuietly(int index) {
  barItem_ = index;
  menuBar_->setActiveAction(actions_.value(menu_[static_cast<std::size_t>(index)].name));
}

// Handles the keys that concern the whole menu bar while a menu is open. False leaves the key to
// the menu itself, for example Up, Down or Enter.
bool Screen::RouteMenuKey(QMenu* menu, const winkeys::KeyStroke& stroke) {
  const int index = BarIndexOf(menu);
  const bool bare = !stroke.shift && !stroke.ctrl && !stroke.alt;
  // Left and Right change bar menus from a top-level menu. In a submenu the index is -1, so Qt
  // keeps the keys for opening and closing submenus. With 4 items, Left from index 0 gives (0 + 3)
  // % 4 = 3.
  if (index >= 0 && bare && (stroke.vk == winkeys::VK_LEFT || stroke.vk == winkeys::VK_RIGHT)) {
    const int count = static_cast<int>(menu_.size());
    LeaveMenus();
    ShowBarItem((index + (stroke.vk == winkeys::VK_LEFT ? count - 1 : 1)) % count);
    return true;
  }
  if (stroke.vk == winkeys::VK_ESCAPE && bare) {
    LeaveMenus();  // nothing more is said: the field has the keys again
    return true;
  }
  // The shortcut is found before the menus are closed, so a Ctrl key with no command leaves the
  // menu open and goes on to it.
  if (stroke.ctrl && !stroke.alt && stroke.vk != 0 && FindShortcut(menu_, winkeys::shortcutValue(stroke))) {
    LeaveMenus();
    RunShortcut(winkeys::shortcutValue(stroke));
    return true;
  }
  // In a submenu or context menu the index is -1, and Alt with a letter goes to the menu itself.
  if (stroke.alt && !stroke.ctrl && stroke.vk >= 'A' && stroke.vk <= 'Z' && index >= 0) {
    LeaveMenus();
    if (!RunAccessLetter(static_cast<char16_t>(stroke.vk))) MenuCannotUse();
    return true;
  }
  return false;
}

void Screen::ShowFieldMenu(QWidget* field, const QPoint& where, bool fromKeyboard) {
  QMenu* menu = nullptr;
  if (auto* edit = qobject_cast<QLineEdit*>(field))
    menu = edit->createStandardContextMenu();
  else if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
    menu = memo->createStandardContextMenu(memo->viewport()->mapFromGlobal(where));
  // A widget that is neither a single-line nor a multi-line field has no menu to show.
  if (!menu) return;
  // Only what the field does: its keys redo nothing and select nothing.
  for (QAction* action : menu->actions())
    if (action->objectName() == QLatin1String("edit-redo") || action->objectName() == QLatin1String("select-all"))
      menu->removeAction(action);
  menu->setFont(MakeFont({"Arial", 27}));
  // The menu is still in use while it emits this signal, so its deletion waits for the event loop.
  connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
  HearMenu(menu, QStringLiteral("Menu de contexto"));
  // Not a nested loop of Qt's own: the menu stays up while the program's waits run.
  menu->popup(fromKeyboard ? field->mapToGlobal(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft())
                           : where);
  // A menu opened with the mouse starts with nothing highlighted.
  if (fromKeyboard)
    if (QAction* first = FirstItem(menu)) menu->setActiveAction(first);
}

// Keeps pointers, so the three objects must live as long as the screen speaks through them. They
// are set together, which lets code that finds prompts_ use player_ and speech_ without a test.
void Screen::SetPromptPlayer(PromptRoutines& prompts, MediaPlayer& player, Speech& speech) {
  prompts_ = &prompts;
  player_ = &player;
  speech_ = &speech;
  // A second player on the same device lets ConfirmSpeechChange speak over what the main one is
  // sounding.
  confirmationPlayer_ = std::make_unique<MediaPlayer>(player.Device());
}

Screen::~Screen() = default;

void Screen::SetFieldVoice(QWidget* field, const FieldVoice& voice) { fieldVoices_.insert(field, voice); }

// A field without a voice of its own gets this screen's prompts, player and speech, not those that
// TalkingScreen would find in a parent.
FieldVoice Screen::VoiceOf(QWidget* field) const {
  if (const auto voice = fieldVoices_.constFind(field); voice != fieldVoices_.constEnd()) return *voice;
  return FieldVoice{editspeech::Echo::UpperCased, prompts_, player_, speech_};
}

// The guarded pointer lets the answer be asked for after the screen is destroyed: it is then
// false.
std::function<bool()> Screen::WhileShowing() {
  return [screen = QPointer<Screen>(this)] { return screen && screen->IsShowing(); };
}

// The field must be one that WindowsField::Of recognises, since the result is used without a test.
void Screen::ListenToEdits(QWidget* field) {
  WindowsField::Of(field)->onEditingKey = [this, field](const editspeech::FieldState& before,
                                                        const editspeech::FieldState& after,
                                                        const editspeech::Key& key) { SayEdit(field, before, after, key); };
}

void Screen::SayEdit(QWidget* field, const editspeech::FieldState& before, const editspeech::FieldState& after,
                     const editspeech::Key& key) {
  const FieldVoice voice = VoiceOf(field);
  if (voice.Silent()) return;
  // Called from the field's own key handling: a failure is shown here, never unwinding through Qt.
  Application::Guarded([&] { voice.Say(editspeech::SaidAfter(before, after, key, voice.echo), std::nullopt, WhileShowing()); });
}

// The caller takes the before state ahead of the paste; the after state is read here, so the paste
// must be finished. The edit is described as Ctrl+V, whose control character is 86 - 64 = 22.
void Screen::SayPaste(QWidget* field, const editspeech::FieldState& before) {
  const FieldVoice voice = VoiceOf(field);
  auto* windowsField = WindowsField::Of(field);
  if (voice.Silent() || !windowsField) return;
  const editspeech::Key paste{winkeys::KeyStroke{'V', false, true, false, 0}, std::uint8_t{22}, false};
  voice.Say(editspeech::SaidAfter(before, windowsField->State(), paste, voice.echo), voice.player->Opens(),
            WhileShowing());
}

// A speech failure becomes the error sound, if this screen has prompts. Other exceptions pass on
// to the caller.
void Screen::ReadWithSpeech(const std::function<void()>& reading) {
  try {
    reading();
  } catch (const SpeechError&) {
    if (prompts_) prompts_->PlayErrorNow(*player_);
  }
}

void Screen::ProgramKeyPress(ProgramCommand command) {
  switch (command) {
    case ProgramCommand::ZoomIn: case ProgramCommand::ZoomOut:
    case ProgramCommand::ZoomNormal: case ProgramCommand::NextColours:
      ChangeLook(command);
      return;
    case ProgramCommand::KeyHelp: ToggleKeyHelp(); return;
    // As on Windows: F10 goes to the menu bar and back as a lone Alt does,
    // Shift+F10 opens the focused field's own menu as the Menu key does.
    case ProgramCommand::MenuBar: LoneAlt(); return;
    case ProgramCommand::FieldMenu: OpenFieldMenu(); return;
    default: break;
  }
  SpeechControl* speech = Application::instance()->speech();
  if (!speech) return;
  switch (command) {
    case ProgramCommand::StopSpeech: speech->Stop(); break;
    case ProgramCommand::Slower: ConfirmSpeechChange(command, speech->Slower()); break;
    case ProgramCommand::Faster: ConfirmSpeechChange(command, speech->Faster()); break;
    case ProgramCommand::Softer: ConfirmSpeechChange(command, speech->Softer()); break;
    case ProgramCommand::Louder: ConfirmSpeechChange(command, speech->Louder()); break;
    case ProgramCommand::Repeat: SayAgain(); break;
    case ProgramCommand::WhereAmI: SayText(cp1252::fromUtf8(orientation::WhereText(WhereAmI()))); break;
    case ProgramCommand::Time: SayTime(); break;
    default: break;  // the reading keys belong to the screens that read
  }
}

void Screen::OpenFieldMenu() {
  QWidget* field = focusWidget();
  if (!field || !WindowsField::Of(field) || QApplication::activePopupWidget()) return;
  const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, caret.bottomLeft(), field->mapToGlobal(caret.bottomLeft()));
  QCoreApplication::sendEvent(field, &menuKey);
}

void Screen::ChangeLook(ProgramCommand command) {
  auto* app = Application::instance();
  screenlook::Look look = app->look();
  std::optional<int> zoom;
  switch (command) {
    case ProgramCommand::ZoomIn: zoom = screenlook::ZoomIn(look.zoom); break;
    case ProgramCommand::ZoomOut: zoom = screenlook::ZoomOut(look.zoom); break;
    case ProgramCommand::ZoomNormal: zoom = screenlook::kNormalZoom; break;
    default: {
      look.scheme = screenlook::NextScheme(look.scheme);
      app->SetLook(look);
      ConfirmLookChange(screenlook::SchemeFor(look.scheme).prompt);
      return;
    }
  }
  if (!zoom) {
    ConfirmLookChange(screenlook::kLimitPrompt);
    return;
  }
  look.zoom = *zoom;
  app->SetLook(look);
  ConfirmLookChange(screenlook::ZoomPrompt(look.zoom).c_str());
}

void Screen::ToggleKeyHelp() {
  auto* app = Application::instance();
  const bool on = !app->DescribingKeys();
  if (on) LeaveMenus();  // the keys are described as the field would take them
  app->SetDescribingKeys(on);
  SayNotice(on ? "Ajuda de teclado ligada.mp3" : "Ajuda de teclado desligada.mp3");
}

void Screen::DescribeKey(const keyhelp::Key& key) { SayDescription(keyhelp::Describe(KeyPlace(), key)); }

// Tries the description's own recording first, then its text. When the key types a character, that
// character's recording follows the text.
void Screen::SayDescription(const keyhelp::Description& description) {
  Screen* talking = TalkingScreen();
  if (!talking) return;
  PromptRoutines& prompts = *talking->prompts_;
  MediaPlayer& player = *talking->player_;
  // Numbers the descriptions, so that one overtaken during its wait can tell. If this one is 4 and
  // another key is described meanwhile, the count is 5 and this one stops before its character.
  const std::uint64_t mine = ++talking->descriptions_;
  if (!description.prompt.empty() && fileExists(prompts.settings().folder + description.prompt)) {
    prompts.PlayPromptNow(description.prompt, player);
    return;
  }
  const std::string text = cp1252::fromUtf8(description.text);
  if (!description.typed) {
    SayText(text);
    return;
  }
  try {
    talking->speech_->SayNow(text, player);
    prompts.WaitUntilSilent(player);
    if (mine != talking->descriptions_ || prompts.Dropped()) return;  // a newer key is being described
  } catch (const SpeechError&) {
    // without an engine the character's recording alone tells it
  }
  prompts.PlayPromptNow(CharPromptName(*description.typed), player);
}

// Notices come from the Voz settings and not from the screen's own, so they do not depend on which
// folder the screen's prompts use.
void Screen::SayNotice(const char* prompt) {
  if (Screen* screen = TalkingScreen()) screen->prompts_->PlayPromptNowFrom(PromptSettings::Voz, prompt, *screen->player_);
}

void Screen::ConfirmSpeechChange(ProgramCommand command, bool changed) {
  // The silent e-mail screen confirms on the player of the screen under it.
  Screen* screen = TalkingScreen();
  if (!screen) return;
  const SpeechControl& speech = screen->prompts_->speech();
  const bool rate = command == ProgramCommand::Slower || command == ProgramCommand::Faster;
  // What the player sounds goes on, at the new setting, and the confirmation is said over it;
  // a confirmation it sounds is replaced.
  bool over = false;
  MediaPlayer& player = screen->ConfirmationPlayer(over);
  if (over && rate && changed) screen->player_->ChangeRate(speech.Rate());  // the rest at the new speed
  try {
    const std::string setting = rate ? SpokenRate(speech.Rate()) : SpokenVolume(speech.VolumePercent());
    screen->speech_->SayNow(changed ? setting : "Limite. " + setting, player);
  } catch (const SpeechError&) {
    // Without an engine, the speech folder's recordings.
    const char* prompt = !changed                                   ? "Limite.mp3"
                         : command == ProgramCommand::Slower        ? "Mais devagar.mp3"
                         : command == ProgramCommand::Faster        ? "Mais rapido.mp3"
                         : command == ProgramCommand::Softer        ? "Volume menor.mp3"
                                                                    : "Volume maior.mp3";
    screen->prompts_->PlayPromptNowFrom(PromptSettings::Voz, prompt, player);
  }
  screen->NoteConfirmation(over);
}

MediaPlayer& Screen::ConfirmationPlayer(bool& over) {
  over = player_->GetMode() == MediaPlayer::Mode::Playing && player_->Opens() != confirmationOpens_;
  if (over) return *confirmationPlayer_;
  if (confirmationPlayer_->IsOpen()) confirmationPlayer_->Close();
  return *player_;
}

void Screen::NoteConfirmation(bool over) {
  if (!over) confirmationOpens_ = player_->Opens();
}

void Screen::ConfirmLookChange(const char* prompt) {
  // The silent e-mail screen confirms on the player of the screen under it.
  Screen* screen = TalkingScreen();
  if (!screen) return;
  bool over = false;
  MediaPlayer& player = screen->ConfirmationPlayer(over);
  screen->prompts_->PlayPromptNowFrom(PromptSettings::Voz, prompt, player);
  screen->NoteConfirmation(over);
}

// Starts with this screen itself, then goes up the parents. Null means that nothing in the chain
// can talk, and callers then stay silent.
Screen* Screen::TalkingScreen() {
  for (QWidget* w = this; w; w = w->parentWidget())
    if (auto* screen = qobject_cast<Screen*>(w); screen && screen->prompts_) return screen;
  return nullptr;
}

// The text must already be in Windows-1252; callers convert it from UTF-8. A speech failure is
// heard as the error sound and does not reach the caller.
void Screen::SayText(const std::string& text) {
  Screen* talking = TalkingScreen();
  if (!talking) return;
  try {
    talking->speech_->SayNow(text, *talking->player_);
  } catch (const SpeechError&) {
    talking->prompts_->PlayPromptNowFrom(PromptSettings::Voz, "erro.wav", *talking->player_);
  }
}

void Screen::SayAgain() {
  Screen* talking = TalkingScreen();
  if (!talking) return;
  // When the history has nothing further back, a recording that says so takes the entry's place
  // and is played the same way.
  std::optional<spoken::Entry> entry = talking->prompts_->history().StepBack();
  if (!entry) entry = spoken::Entry{{spoken::Sound::Kind::Recording, PromptSettings::Voz.folder + "Inicio da lista.mp3"}};
  try {
    talking->speech_->SayAgain(*entry, *talking->player_);
  } catch (const SpeechError&) {
    talking->prompts_->PlayPromptNowFrom(PromptSettings::Voz, "erro.wav", *talking->player_);
  }
}

void Screen::SayTime() {
  const orientation::LocalTime now = Application::LocalTimeNow();
  const bool date = Application::instance()->SecondPress(static_cast<int>(ProgramCommand::Time));
  SayText(cp1252::fromUtf8(date ? orientation::DateText(now) : orientation::TimeText(now.hour, now.minute)));
}

// Speaks a failure at once, or with now false after what is already sounding. The showing test
// lets a waiting message be dropped when its screen is gone.
void Screen::SayFailure(const QString& text, bool now, const std::function<bool()>& showing) {
  Screen* talking = TalkingScreen();
  if (!talking) return;
  MediaPlayer& player = *talking->player_;
  // Taken before synthesis, so that PlayAfter and the check below can tell whether the player has
  // opened something since.
  const std::uint64_t opens = player.Opens();
  const std::string said = cp1252::fromUtf8(text.toStdString());
  try {
    const SpeechSound sound = talking->speech_->Synthesize(said);
    if (now)
      talking->speech_->PlayNow(said, sound, player);
    else if (!talking->speech_->PlayAfter(opens, said, sound, player, showing))
      return;
    // Remembered only if a sound was really opened, so EndFailureSpeech cannot close something
    // else.
    if (player.Opens() != opens) talking->failureSound_ = player.Opens();
  } catch (const SpeechError&) {
    if (!now) talking->prompts_->WaitUntilSilent(player);
    // Asked after the wait, during which the screen may have closed.
    if (showing()) talking->prompts_->PlayPromptNowFrom(PromptSettings::Voz, "erro.wav", player);
  }
}

void Screen::EndFailureSpeech() {
  Screen* talking = TalkingScreen();
  if (!talking || talking->failureSound_ == 0) return;
  // A later sound has raised the opening number and is left playing; only the failure message
  // itself is cut off.
  if (talking->player_->Opens() == talking->failureSound_) talking->player_->Close();
  talking->failureSound_ = 0;
}

orientation::Place Screen::WhereAmI() const {
  orientation::Place place;
  place.screen = accessibleName().toStdString();
  QWidget* focus = focusWidget();
  // The field is named only when the focus is on a text field; otherwise the place holds just the
  // screen's name.
  if (focus && focus != this && WindowsField::Of(focus)) place.field = focus->accessibleName().toStdString();
  return place;
}

// The handler gets the character by reference: it may change it, or set it to 0 to keep it out of
// the field. A second handler for the same control replaces the first.
void Screen::SetKeyPressHandler(QWidget* control, std::function<void(std::uint8_t&)> handler) {
  keyHandlers_.insert(control, std::move(handler));
}

// True means the key is used up, false lets Qt deliver it as usual. The order matters: menus come
// before shortcuts, and shortcuts before characters, so a command key does not also type into the
// field.
bool Screen::RouteKey(QWidget* receiver, QKeyEvent* event, const winkeys::KeyStroke& stroke) {
  if (QApplication::activePopupWidget()) return false;  // an open menu handles its own keys
  if (barItem_ >= 0) return MenuBarKey(stroke);
  const int key = event->key();
  // Plain Tab and Shift+Tab are left to Qt, which moves the focus.
  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !stroke.ctrl && !stroke.alt) return false;
  const bool composeKey = Application::IsComposeKey(key);
  // A key with neither code nor character, such as Shift alone, has nothing to route. Dead keys
  // look the same but must go on to be composed.
  if (stroke.vk == 0 && stroke.typed == 0 && !composeKey) return false;
  // The repeat is reported as used up; passing it on would let Qt type it while the first press is
  // still being handled.
  if (event->isAutoRepeat() && BusyKeys().contains(key)) return true;

  if (stroke.vk != 0) {
    if (const MenuItemSpec* item = FindShortcut(menu_, winkeys::shortcutValue(stroke))) {
      BusyKey busy(key);
      // A copy, because the menu could change while the command runs and the item points into it.
      auto command = item->onClick;
      command();
      return true;
    }
  }
  if (stroke.alt && !stroke.ctrl) {
    if (stroke.vk >= 'A' && stroke.vk <= 'Z') {
      BusyKey busy(key);
      if (RunAccessLetter(static_cast<char16_t>(stroke.vk))) return true;
    }
    // Alt with a key that is no command types nothing. Keys that type no
    // printable character (Alt+Backspace undoes, Alt+F4 closes) go on as usual.
    const QString text = event->text();
    // Swallows Alt with a printable character, which Qt could otherwise type into the field.
    return !text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() != 127;
  }

  if (composeKey) {
    if (stroke.ctrl) return false;
    if (SystemComposesDeadKeys()) return true;  // the composed letter comes with the next key
    BusyKey busy(key);
    // The compose key may give no characters yet, when it waits for the next key; TypeCharacters
    // then has nothing to loop over.
    return TypeCharacters(receiver, Application::instance()->TypeComposeKey(key), stroke);
  }
  const auto character = winkeys::windowsCharFor(stroke);
  // Keys without a character, such as the arrows, go to the field's own key handling, which
  // reports edits through onEditingKey.
  if (!character) return false;
  // Held while the characters are typed, since a handler can wait for speech and let repeats of
  // this key in.
  BusyKey busy(key);
  return TypeCharacters(receiver, AfterDeadKey(*character), stroke);
}

// Types a character that has no key behind it, so the stroke is empty. A pending dead key still
// applies to it.
void Screen::TypeCode(QWidget* receiver, std::uint8_t character) {
  TypeCharacters(receiver, AfterDeadKey(character), winkeys::KeyStroke{});
}

// A committed character with no Windows-1252 counterpart is skipped, and the rest are still typed.
void Screen::RouteInputMethod(QWidget* receiver, const QInputMethodEvent& event) {
  // Only what the input method commits enters the field, character by character
  // as if typed; text it shows while composing (preedit) never reaches the field.
  for (char32_t ch : event.commitString().toStdU32String())
    if (const auto character = winkeys::windowsCharFor(winkeys::KeyStroke{0, false, false, false, ch}))
      TypeCharacters(receiver, AfterDeadKey(*character), winkeys::KeyStroke{0, false, false, false, ch});
}

bool Screen::TypeCharacters(QWidget* receiver, const std::vector<std::uint8_t>& characters,
                            const winkeys::KeyStroke& stroke) {
  std::function<void(std::uint8_t&)> handler;
  WindowsField* field = nullptr;
  // With the focus on the screen or its client area, characters go to FormKeyPress and there is no
  // field to edit.
  if (receiver == this || receiver == client_) {
    handler = [this](std::uint8_t& c) { FormKeyPress(c); };
  } else {
    handler = keyHandlers_.value(receiver);
    field = WindowsField::Of(receiver);
  }
  if (!handler && !field) return false;
  // Without a field the voice is a default one, which must count as silent: the loop reads
  // field->State() for any other.
  const FieldVoice voice = field ? VoiceOf(receiver) : FieldVoice{};
  // Each character is echoed at once, then goes to the key handler; one the handler
  // keeps (or changes) is typed, and what the edit did is said after the echo.
  for (std::uint8_t c : characters) {
    std::uint8_t typed = c;
    std::optional<editspeech::FieldState> before;
    std::optional<std::uint64_t> echo;
    const editspeech::Key key{stroke, c, false};
    if (!voice.Silent()) {
      // Taken before the handler and the edit, because what is said afterwards comes from
      // comparing the two states.
      before = editspeech::Kept(field->State());
      const std::vector<editspeech::Said> now = editspeech::SaidAtOnce(*before, key, voice.echo);
      voice.Say(now, std::nullopt, WhileShowing());
      // The opening number of the echo goes along with the later speech, so that it can be placed
      // in relation to the echo.
      if (!now.empty()) echo = voice.player->Opens();
    }
    // If the handler turns 'a' into 'A', the echo was for 'a' but the field gets 'A'. If it sets
    // 0, nothing is typed and nothing more is said.
    if (handler) handler(typed);
    if (typed == 0 || !field) continue;
    field->TypeCharacter(typed);
    if (before) voice.Say(editspeech::SaidAfter(*before, field->State(), key, voice.echo), echo, WhileShowing());
  }
  return true;
}

void Screen::Maximize() {
  // Sets the size directly as well, so the layout does not rest on the window state alone.
  if (QScreen* where = screen()) setGeometry(where->availableGeometry());
  setWindowState(windowState() | Qt::WindowMaximized);
}

// Goes round the focus chain, which is a ring, until it is back at the screen. isVisibleTo ignores
// that the screen itself may still be hidden, so this works before the first show.
QWidget* Screen::FirstFocusable() const {
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    if (w->window() == this && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(const_cast<Screen*>(this)) &&
        w->isEnabled())
      return w;
  }
  return nullptr;
}

void Screen::RememberFocus() {
  // A menu bar or a menu never keeps the focus for the next opening: the field does.
  QWidget* focus = focusWidget();
  if (!focus || qobject_cast<QMenuBar*>(focus) || qobject_cast<QMenu*>(focus)) focus = lastFocus_;
  if (!focus) focus = FirstFocusable();
  lastFocus_ = focus;
  if (auto* edit = qobject_cast<QLineEdit*>(lastFocus_.data())) {
    const int cursor = edit->cursorPosition();
    if (edit->hasSelectedText()) {
      const int start = edit->selectionStart();
      const int end = start + edit->selectionLength();
      // The anchor is the end of the selection where the cursor is not. With characters 2 to 5
      // selected and the cursor at 2, the state is anchor 5 and position 2, which keeps the
      // direction of the selection.
      lastFocusState_ = {cursor == start ? end : start, cursor};
    } else {
      lastFocusState_ = {cursor, cursor};
    }
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(lastFocus_.data())) {
    lastFocusState_ = {memo->textCursor().anchor(), memo->textCursor().position()};
  }
}

// The first show goes to the first control that can take the focus; later ones return to the
// control, cursor and selection that RememberFocus saved.
void Screen::FocusOnShow() {
  if (!shownBefore_) {
    shownBefore_ = true;
    if (QWidget* first = FirstFocusable()) {
      first->setFocus(Qt::TabFocusReason);
      // A single-line field shows its whole text selected, unless it is being clicked.
      if (auto* edit = qobject_cast<QLineEdit*>(first); edit && !(QApplication::mouseButtons() & Qt::LeftButton))
        edit->selectAll();
    }
    return;
  }
  // Null when nothing could take the focus or the control has since been deleted.
  if (!lastFocus_) return;
  lastFocus_->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(lastFocus_.data())) {
    // setSelection takes a signed length: anchor 5 and position 2 give -3, and the cursor ends at
    // 2 again.
    if (lastFocusState_.anchor == lastFocusState_.position)
      edit->setCursorPosition(lastFocusState_.position);
    else
      edit->setSelection(lastFocusState_.anchor, lastFocusState_.position - lastFocusState_.anchor);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(lastFocus_.data())) {
    QTextCursor cursor = memo->textCursor();
    // The first call moves both ends to the anchor, and the second moves the position alone.
    cursor.setPosition(lastFocusState_.anchor);
    cursor.setPosition(lastFocusState_.position, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
  }
}

void Screen::ShowMain() {
  isMain_ = true;
  Application::instance()->SetMainScreen(this);
  Maximize();
  show();
  raise();
  activateWindow();
  // Makes Qt treat the screen as active without waiting for the window system, so the focus set
  // next takes effect.
  QApplication::setActiveWindow(this);
  FocusOnShow();
  // The start-up announcement runs once, even if the main screen is shown again.
  if (mainActivated_) return;
  mainActivated_ = true;
  activating_ = true;
  // The start-up announcement is a handler run of its own, like any key's.
  std::optional<SpeechControl::Chain> chain;
  if (SpeechControl* speech = Application::instance()->speech()) chain.emplace(*speech);
  Application::Guarded([this] { FormActivate(); });
  activating_ = false;
}

// Returns when the screen has closed. A call while it is already open does nothing. The object
// itself is kept and can be shown again with its focus restored.
void Screen::ShowModal() {
  auto* app = Application::instance();
  if (modalOpen_) return;
  // Read before show(), after which this screen would be the active window. FinishClose gives the
  // activation back to it.
  opener_ = QApplication::activeWindow();
  if (!opener_) opener_ = parentWidget() ? parentWidget()->window() : nullptr;
  setWindowModality(Qt::ApplicationModal);
  modalOpen_ = true;
  closePending_ = false;
  app->EnterModal();
  Maximize();
  show();
  raise();
  activateWindow();
  QApplication::setActiveWindow(this);
  FocusOnShow();

  activating_ = true;
  // FormActivate may wait for speech and handle events meanwhile. A Close in that time sets
  // closePending_ and is carried out below, so the announcement's code does not run on a closed
  // screen.
  Application::Guarded([this] { FormActivate(); });
  activating_ = false;
  if (closePending_) FinishClose();

  while (modalOpen_) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // An event just handled may have closed the screen; idling now would delay the return to the
    // opener.
    if (!modalOpen_) break;
    if (EventPump* pump = app->pump()) pump->clock().Idle(Application::kForever);
  }
  // Pairs with EnterModal above, on the one way out after it.
  app->LeaveModal();
}

// Closing the main screen asks the program to end; closing a modal one ends its loop. A screen
// that is not open ignores the call.
void Screen::Close() {
  if (isMain_) {
    Application::instance()->RequestEnd();
    return;
  }
  if (!modalOpen_) return;
  if (activating_) {
    closePending_ = true;  // carried out once the opening announcement has ended
    return;
  }
  FinishClose();
}

// The order matters: menus are left first so they do not hold the focus, and the focus is saved
// before hide(), which moves it. Clearing modalOpen_ lets the loop in ShowModal end.
void Screen::FinishClose() {
  LeaveMenus();
  if (prompts_) prompts_->EndRunningChains();  // a closed screen's chains say nothing more
  RememberFocus();
  modalOpen_ = false;
  closePending_ = false;
  hide();
  if (opener_ && opener_->isVisible()) {
    opener_->activateWindow();
    QApplication::setActiveWindow(opener_);
  }
}

void Screen::closeEvent(QCloseEvent* event) {
  // Qt must not close the window itself: Close may have to wait for the opening announcement or
  // end the program.
  event->ignore();
  Close();
}

void Screen::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Takes up the current look at each show, so a zoom or colour change made while the screen was
  // hidden is not missed.
  ApplyLook();
}

// Also called with a null event when the layout must be redone without a change of size. The view
// gets what the menu bar leaves below it.
void Screen::resizeEvent(QResizeEvent* event) {
  if (event) QDialog::resizeEvent(event);
  int top = 0;
  if (menuBar_) {
    top = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), top);
  }
  view_->setGeometry(0, top, width(), height() - top);
  PlaceControls();
}

// Goes in order: style sheet, fonts, carets, then positions. Positions come last because labels
// take their size from their fonts, and zoom_ must be set before PlaceControls reads it.
void Screen::ApplyLook() {
  const screenlook::Look& look = Application::instance()->look();
  const int zoom = look.zoom;
  // Setting a style sheet makes Qt restyle every child, so an unchanged one is not set again.
  if (const QString style = ScreenStyleSheet(look); styleSheet() != style) setStyleSheet(style);
  // Fonts first: a label sized to its text is sized for its new font.
  for (QWidget* control : Controls()) {
    // BaseOf runs before the new font is set, while a font the screen has given since can still be
    // told from the zoomed one. Scaling starts from the base, so repeated zooming does not add up
    // rounding errors.
    ControlBase& base = BaseOf(control);
    // A control without a font of its own inherits one and is left to do so.
    if (!control->testAttribute(Qt::WA_SetFont)) continue;
    base.placedFont = ScaledFont(base.font, zoom);
    if (control->font() != base.placedFont) control->setFont(base.placedFont);
  }
  if (menuBar_) {
    std::vector<QWidget*> menus{menuBar_};
    for (QMenu* menu : menuBar_->findChildren<QMenu*>()) menus.push_back(menu);
    for (QWidget* menu : menus) {
      ControlBase& base = menuBases_[menu];
      // A new menu, or one whose font was set by other code since the last zoom, takes its present
      // font as the new 100 % base.
      if (!base.widget || menu->font() != base.placedFont) base = {menu, {}, {}, menu->font(), {}};
      base.placedFont = ScaledFont(base.font, zoom);
      if (menu->font() != base.placedFont) menu->setFont(base.placedFont);
    }
  }
  // The caret: a multi-line field sets its width itself, a single-line one takes it from its style.
  CaretStyle* caretStyle = Application::instance()->caretStyle();
  for (QWidget* control : Controls()) {
    const int caret = screenlook::CaretWidth(zoom);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) memo->setCursorWidth(caret);
    if (auto* edit = qobject_cast<QLineEdit*>(control); edit && edit->property("caretWidth").toInt() != caret) {
      edit->setProperty("caretWidth", caret);
      edit->setStyle(caretStyle);  // the field reads the width again
    }
  }
  zoom_ = zoom;
  resizeEvent(nullptr);
  FrameFocusedField();
  ShowFocusedControl();
}

std::vector<QWidget*> Screen::Controls() const {
  // The client area's children, and the children of the group boxes and plain
  // containers among them; not the parts a control is made of.
  std::vector<QWidget*> controls;
  std::vector<QWidget*> parents{client_};
  // The list grows while it is walked, so it is read by index; an iterator would become invalid
  // when a container is added.
  for (std::size_t i = 0; i < parents.size(); ++i) {
    for (QObject* child : parents[i]->children()) {
      auto* control = qobject_cast<QWidget*>(child);
      if (!control || control->isWindow() || control == focusFrame_) continue;
      controls.push_back(control);
      // Compares the exact class. A cast would accept text fields as well, since they derive from
      // QWidget or QFrame, and their inner parts would then be placed as controls.
      const QMetaObject* kind = control->metaObject();
      if (qobject_cast<QGroupBox*>(control) || kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject)
        parents.push_back(control);
    }
  }
  return controls;
}

// Returns the control's 100 % record after taking in changes the screen made. A control with base
// x 100, placed at 150, keeps its base while it is at 150; if the screen moves it to 200, the base
// becomes 200.
Screen::ControlBase& Screen::BaseOf(QWidget* control) {
  ControlBase& base = bases_[control];
  // A control the screen adds, moves or gives a font is given at 100 %, whatever the zoom.
  if (!base.widget) {
    base = {control, control->geometry(), control->geometry(), control->font(), control->font()};
    return base;
  }
  if (control->pos() != base.placed.topLeft()) base.geometry.moveTopLeft(control->pos());
  // A label sizes itself to its text again whenever its text changes, at any zoom.
  if (control->size() != base.placed.size() && !control->property(kSizesToText).toBool())
    base.geometry.setSize(control->size());
  if (control->font() != base.placedFont) base.font = control->font();
  return base;
}

QRect Screen::PlaceFor(QWidget* control, const ControlBase& base, QSize visible) const {
  // At 100 % the stored geometry is used as it is, with no limit to the visible area.
  if (zoom_ == screenlook::kNormalZoom) {
    if (control->property(kSizesToText).toBool()) return QRect(base.geometry.topLeft(), control->sizeHint());
    return base.geometry;
  }
  QRect place = ScaledRect(base.geometry, zoom_);
  if (control->property(kSizesToText).toBool()) place.setSize(control->sizeHint());
  // With 800 pixels visible, a field at x 100 and 900 wide becomes min(900, 800 - 200) = 600 wide,
  // leaving 100 on both sides. A field inside a group box is not limited, because its position is
  // relative to the box.
  if (IsInputField(control) && control->parentWidget() == client_) {
    // Inside the visible area, as far from its right and bottom edges as from its left and top.
    place.setWidth(std::max(std::min(place.width(), visible.width() - 2 * place.x()), 0));
    if (qobject_cast<QPlainTextEdit*>(control))
      place.setHeight(std::max(std::min(place.height(), visible.height() - 2 * place.y()), 0));
  }
  return place;
}

void Screen::PlaceControls() {
  // Drops the records of controls that no longer exist.
  for (auto it = bases_.begin(); it != bases_.end();) it = it->second.widget ? std::next(it) : bases_.erase(it);
  const std::vector<QWidget*> controls = Controls();
  const bool normal = zoom_ == screenlook::kNormalZoom;
  const QSize whole = view_->size();  // the view has no frame; a hidden one has not laid out its viewport yet
  // Placed once in the whole view; when they do not fit, again beside the scroll bars they need.
  QSize visible = whole;
  QSize content = whole;
  // The second pass is needed because scroll bars take room that input fields are fitted to. With
  // a view of 800 by 600, content 900 high and a bar 15 wide, the fields are placed again for a
  // width of 785.
  for (int pass = 0; pass < 2; ++pass) {
    QRect bounds;
    for (QWidget* control : controls) {
      ControlBase& base = BaseOf(control);
      base.placed = PlaceFor(control, base, visible);
      if (control->geometry() != base.placed) control->setGeometry(base.placed);
      // Children of group boxes are left out: their coordinates are relative to the box, and the
      // box itself is counted.
      if (control->parentWidget() == client_) bounds |= base.placed;
    }
    if (normal) break;
    const int margin = screenlook::Scaled(8, zoom_);
    // QRect::right() is the last pixel inside: x 10 with width 100 gives 109, so 1 is added to get
    // the extent.
    content = QSize(bounds.right() + 1 + margin, bounds.bottom() + 1 + margin);
    QSize beside = whole;
    if (content.height() > whole.height()) beside.rwidth() -= view_->verticalScrollBar()->sizeHint().width();
    // Compared with the width already narrowed by the vertical bar, since that bar can make a
    // horizontal one necessary.
    if (content.width() > beside.width()) beside.rheight() -= view_->horizontalScrollBar()->sizeHint().height();
    if (beside == visible) break;
    visible = beside;
  }
  // A scroll bar only where the content does not fit (never at 100 %, as the screens were drawn).
  view_->setHorizontalScrollBarPolicy(content.width() > visible.width() ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(content.height() > visible.height() ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
  // At least as large as the visible area, so the background reaches the edges when the controls
  // need less.
  client_->resize(content.expandedTo(visible));
  FrameFocusedField();
}

void Screen::FrameFocusedField() {
  QWidget* field = focusWidget();
  if (!field || !(qobject_cast<QLineEdit*>(field) || qobject_cast<QPlainTextEdit*>(field)) ||
      !client_->isAncestorOf(field)) {
    // With the focus on anything but a text field in the client area, the frame is taken away.
    focusFrame_->Frame(nullptr, 0, {});
    return;
  }
  // The frame must be a sibling of the field, so that both use the same coordinates inside a group
  // box. This is why Controls leaves it out wherever it is.
  if (focusFrame_->parentWidget() != field->parentWidget()) focusFrame_->setParent(field->parentWidget());
  const screenlook::Look& look = Application::instance()->look();
  focusFrame_->Frame(field, screenlook::FocusFrameWidth(look.zoom), ToQColor(screenlook::SchemeFor(look.scheme).text));
}

void Screen::ShowFocusedControl() {
  QWidget* focus = focusWidget();
  if (!focus || !client_->isAncestorOf(focus)) return;
  const int margin = screenlook::FocusFrameWidth(zoom_);
  // The whole control with its frame, from its start: not the caret's place, which a
  // single-line field not laid out yet gives far beyond its own right edge.
  const QRect place(focus->mapTo(client_, QPoint(0, 0)), focus->size());
  view_->ensureVisible(place.right(), place.bottom(), margin, margin);
  view_->ensureVisible(place.left(), place.top(), margin, margin);
  if (auto* memo = qobject_cast<QPlainTextEdit*>(focus)) memo->ensureCursorVisible();  // laid out for its new size
}


void Screen::NameAndFont(QWidget* control, const QString& name, const FontSpec& font) {
  control->setObjectName(name);
  // Setting a font here marks the control as having its own, which ApplyLook requires before it
  // zooms it.
  control->setFont(MakeFont(font));
}

// Only the top left corner of the geometry is used. Positions given to this and the other Add
// methods are for 100 %; BaseOf records them the first time the control is laid out.
ClickLabel* Screen::AddLabel(QWidget* parent, const QString& name, QRect geometry, const QString& text,
                             const FontSpec& font) {
  auto* label = new ClickLabel(text, parent);
  NameAndFont(label, name, font);
  label->move(geometry.topLeft());
  label->adjustSize();  // labels size themselves to their text
  // Tells BaseOf not to take a change of size for a new base, and PlaceFor to use the label's size
  // hint.
  label->setProperty(kSizesToText, true);
  label->setAccessibleName(text);  // screen readers name a label by what it shows
  return label;
}

QGroupBox* Screen::AddGroupBox(QWidget* parent, const QString& name, QRect geometry, const QString& caption,
                               const FontSpec& font) {
  auto* box = new QGroupBox(caption, parent);
  NameAndFont(box, name, font);
  box->setGeometry(geometry);
  box->setAccessibleName(caption);
  return box;
}

QLineEdit* Screen::AddEdit(QWidget* parent, const QString& name, QRect geometry, const QString& text,
                           const FontSpec& font) {
  auto* edit = new LineField(text, parent);
  NameAndFont(edit, name, font);
  edit->setGeometry(geometry);
  // Connects the field's own editing keys to speech; characters typed through TypeCharacters are
  // spoken there.
  ListenToEdits(edit);
  return edit;
}

MemoField* Screen::AddMemo(QWidget* parent, const QString& name, QRect geometry, const FontSpec& font) {
  auto* memo = new MemoField(parent);
  NameAndFont(memo, name, font);
  memo->setGeometry(geometry);
  // Tab leaves the field instead of entering a tab character, in line with RouteKey, which leaves
  // Tab to Qt.
  memo->setTabChangesFocus(true);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Without scroll bars the text has the whole width to wrap in, and the view follows the cursor.
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListenToEdits(memo);
  return memo;
}
