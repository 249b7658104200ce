#pragma once
// A maximized screen in the user's colours (yellow on black at first): its menu
// and shortcut matching, modal opening with one activation per opening, focus
// memory, the routing of typed characters to its handlers, and its look at the
// user's zoom (every control and font grown by it, the client area scrolling
// to the focused control, which is framed). What a screen shows and says
// belongs to the screen classes derived from it.
#include <QDialog>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "KeyDescriptions.h"
#include "Orientation.h"
#include "FieldVoice.h"
#include "ProgramKeys.h"
#include "Services.h"

class QInputMethodEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QAction;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class FocusFrame;
class MemoField;
class MediaPlayer;
class PromptRoutines;
class Speech;

// One item of a screen's main menu: the caption with "&" before its access
// letter, the shortcut value (key code + 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt;
// 0 for none) and the command, or sub-items.
struct MenuItemSpec {
  QString name;
  QString caption;
  std::uint16_t shortcut = 0;
  std::function<void()> onClick;
  std::vector<MenuItemSpec> items;
};

struct FontSpec {
  QString face;      // "Arial" or "Arial Black"
  int pixelHeight;
  bool bold = false;
};

// A label that runs a command when clicked.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  std::function<void()> onClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class Screen : public QDialog {
  Q_OBJECT
 public:
  enum class TitleButtons { SystemMenuOnly, MinimizeMaximize };

  Screen(QWidget* parent, const QString& caption, TitleButtons buttons);
  ~Screen() override;

  // Handlers every screen may have.
  virtual void FormActivate() {}
  virtual void FormKeyPress(std::uint8_t& key) { (void)key; }
  // A program-wide key pressed while this screen (or a box over it) is in front.
  // The application routes every such key here, before menus and fields see it.
  // Here: the stop of speech, the rate and volume, the repeat of what was said,
  // where the user is and the time, the zoom and the colours, the key describer, said on this
  // screen's player (or its opener's, on a screen without one).
  virtual void ProgramKeyPress(ProgramCommand command);
  // Plays one of the program's own notices (folder Voz) at once, on this
  // screen's player, or its opener's on a screen without one.
  void SayNotice(const char* prompt);

  // The key describer: F1 (and Esc while it is on) turns it on or off, and says so;
  // turning it on leaves the menus. While it is on, the application hands every
  // key here: it is said as this screen would act on it (see KeyDescriptions.h),
  // on the talking screen's player, and nothing else happens.
  void ToggleKeyHelp();
  void DescribeKey(const keyhelp::Key& key);
  // Where this screen's keys go, for the describer.
  virtual keyhelp::Place KeyPlace() const { return keyhelp::Place::Other; }

  // Opens this screen modally over the one that is active now; returns once it
  // has closed. FormActivate runs once, after the screen is shown and focused.
  void ShowModal();
  // The main window's showing: maximized, focused, then FormActivate once.
  void ShowMain();
  // Asks the screen to close. A request made while FormActivate runs is carried
  // out as soon as it has ended. Closing the main window ends the program.
  void Close();
  bool IsShowing() const { return isVisible(); }
  bool IsActivating() const { return activating_; }
  // True when a close asked for during FormActivate waits for it to end.
  bool IsClosePending() const { return closePending_; }
  bool IsMainWindow() const { return isMain_; }

  // Where controls go: the client area below the menu bar, in 96-dpi pixels at
  // 100 %. It scrolls in its view when the zoom makes it larger than the screen.
  QWidget* Client() const { return client_; }
  QScrollArea* ClientView() const { return view_; }
  // Gives the screen the application's zoom and colours: its style sheet, every
  // control's font, place and size (as given at 100 %, grown by the zoom), the
  // caret's width and the focus frame. A field that takes input is kept inside the
  // visible area at any zoom but 100 %, so it wraps at its new width and its caret
  // stays in view. Runs again at each showing, so controls added later follow.
  void ApplyLook();
  // The frame around the focused field.
  const FocusFrame* FocusFrameOf() const { return focusFrame_; }
  QMenuBar* MainMenu1() const { return menuBar_; }
  QAction* MenuAction(const QString& name) const { return actions_.value(name); }

  // Runs the command of the menu item whose shortcut value equals value.
  bool RunShortcut(std::uint16_t value);

  // Key routing, called by the application for every key press on this screen:
  // menu shortcuts and access letters first; then each character the key types
  // (composed with a pending dead key) goes to the key handler of the receiver
  // and, unless the handler swallows it, into the field. Returns true when the
  // key was taken here.
  bool RouteKey(QWidget* receiver, QKeyEvent* event, const winkeys::KeyStroke& stroke);
  // A character typed by its code (Alt with the keypad): it goes, after a pending
  // dead key, to the receiver's key handler and field as a typed one.
  void TypeCode(QWidget* receiver, std::uint8_t character);
  // An input method's event: each committed character is routed as a typed one.
  void RouteInputMethod(QWidget* receiver, const QInputMethodEvent& event);
  // True for Alt with the access letter of a bar item: RouteKey runs it or opens
  // its menu, so the application keeps Qt's menu bar from taking the key as its own shortcut.
  bool TakesAccessLetter(const winkeys::KeyStroke& stroke) const;

  // The menus from the keyboard. A lone Alt highlights the bar's first item (its
  // menu opens, when it has one), or leaves the menus when they are up. Every
  // menu that opens says its name, then its highlighted item; each move says
  // the item (its recording in the screen's folder, else the speech engine).
  void LoneAlt();
  // The focused field's own menu, as the Menu key opens it (nothing outside a field).
  void OpenFieldMenu();
  // A key pressed in an open menu of this screen, before the menu sees it: true
  // when it was taken here (Left and Right move along the bar, Ctrl shortcuts run).
  bool RouteMenuKey(QMenu* menu, const winkeys::KeyStroke& stroke);
  // A key an open menu could not use: the screen's error sound.
  void MenuCannotUse();
  // The Menu key or a right click in a field: the field's own editing commands, heard as the menus are.
  void ShowFieldMenu(QWidget* field, const QPoint& where, bool fromKeyboard);

  static QFont MakeFont(const FontSpec& spec);

  // A failure box over this screen: says its text with the speech engine on the
  // talking screen, at once or after the sound it is making while showing says
  // yes; without an engine, the error sound. Throws MediaError.
  void SayFailure(const QString& text, bool now, const std::function<bool()>& showing);
  // The box is answered: what it was saying stops, so what comes next is heard at once.
  void EndFailureSpeech();

 protected:
  void SetMainMenu(std::vector<MenuItemSpec> items);
  // The talking screen's prompt routines, player and speech: its closing ends
  // their running chains, and the program-wide keys speak on them (the speed and
  // volume keys on a player of their own while the screen's player sounds). Its
  // text fields speak their edits there too, with the editor's echo (see SetFieldVoice).
  void SetPromptPlayer(PromptRoutines& prompts, MediaPlayer& player, Speech& speech);
  // Where the user is, for F11: the screen's name (its accessible name) and the
  // focused field's; screens with more to tell add it.
  virtual orientation::Place WhereAmI() const;
  // How and where a field of this screen speaks its keys: its echo rule, player
  // and speech, or silent. A field not named here speaks with the screen's own.
  void SetFieldVoice(QWidget* field, const FieldVoice& voice);
  FieldVoice VoiceOf(QWidget* field) const;
  // A paste by a menu command: after the command's prompt, says that it replaced a selection.
  // before: the field's state (WindowsField::State) taken just before the paste.
  void SayPaste(QWidget* field, const editspeech::FieldState& before);
  // Runs a reading with the speech engine; without an engine the screen's error
  // recording answers instead, and the program goes on.
  void ReadWithSpeech(const std::function<void()>& reading);
  // A control's key handler: receives each character typed into it and may set it to 0 to swallow it.
  void SetKeyPressHandler(QWidget* control, std::function<void(std::uint8_t&)> handler);

  ClickLabel* AddLabel(QWidget* parent, const QString& name, QRect geometry, const QString& text, const FontSpec& font);
  QGroupBox* AddGroupBox(QWidget* parent, const QString& name, QRect geometry, const QString& caption, const FontSpec& font);
  QLineEdit* AddEdit(QWidget* parent, const QString& name, QRect geometry, const QString& text, const FontSpec& font);
  MemoField* AddMemo(QWidget* parent, const QString& name, QRect geometry, const FontSpec& font);

  void closeEvent(QCloseEvent* event) override;
  void reject() override {}  // Esc is an ordinary key here, never a close command
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct FieldState {
    int anchor = 0;
    int position = 0;
  };

  static void NameAndFont(QWidget* control, const QString& name, const FontSpec& font);
  void BuildMenu(QWidget* menu, const std::vector<MenuItemSpec>& items);
  const MenuItemSpec* FindShortcut(const std::vector<MenuItemSpec>& items, std::uint16_t value) const;
  bool RunAccessLetter(char16_t letter);
  // A bar item chosen: its menu opens, or its command runs.
  void ChooseBarItem(const MenuItemSpec& item);
  // Menus heard: each menu says its name when it opens, then its highlighted item.
  void HearMenu(QMenu* menu, const QString& name);
  void AnnounceMenu(QMenu* menu, const QString& name);
  void SayMenuItem(const QString& caption);
  // The bar's item from the keyboard: its menu opens with its first item
  // highlighted, or the item is highlighted on the bar.
  void ShowBarItem(int index);
  void OpenMenu(QAction* barAction);
  bool MenuBarKey(const winkeys::KeyStroke& stroke);
  void ShowBarItemQuietly(int index);
  int BarIndexOf(const QMenu* menu) const;
  // The screen a widget or menu of it belongs to.
  static Screen* ScreenFor(QWidget* widget);
  // Leaves the bar and closes this screen's open menus.
  void LeaveMenus();
  bool TypeCharacters(QWidget* receiver, const std::vector<std::uint8_t>& characters,
                      const winkeys::KeyStroke& stroke);
  // Says what an editing key did in a field, on the field's voice.
  void SayEdit(QWidget* field, const editspeech::FieldState& before, const editspeech::FieldState& after,
               const editspeech::Key& key);
  void ListenToEdits(QWidget* field);
  // True while this screen is open: what its fields say ends when it closes.
  std::function<bool()> WhileShowing();
  void Maximize();
  void FocusOnShow();
  void RememberFocus();
  void FinishClose();
  QWidget* FirstFocusable() const;
  // This screen, or the nearest one under it with a player of its own.
  Screen* TalkingScreen();
  // Says a Windows-1252 text with the speech engine on the talking screen;
  // without an engine, the program-wide error sound.
  void SayText(const std::string& text);
  // F9: says again what the talking screen said, one entry further back at each press.
  void SayAgain();
  // F12: the time; pressed twice within a second, the date.
  void SayTime();
  // Says what a key would do: the command's recording where the folder has it, else
  // the text with the speech engine, then the character a key types by its recording.
  void SayDescription(const keyhelp::Description& description);
  // Says the new speed or volume (or that it is at its end) without ending what
  // the screen's player sounds.
  void ConfirmSpeechChange(ProgramCommand command, bool changed);
  // The player a confirmation is said on: the confirmations' own while the screen's
  // player sounds anything else (a recording, a reading, an announcement), so that it
  // goes on; else the screen's player, the confirmations' own one silenced.
  // Afterwards NoteConfirmation(over) marks the screen's player's sound as a confirmation.
  MediaPlayer& ConfirmationPlayer(bool& over);
  void NoteConfirmation(bool over);
  // Says the new size or colours (a recording of the folder Voz) as a confirmation.
  void ConfirmLookChange(const char* prompt);
  void ChangeLook(ProgramCommand command);

  // A control's place and font at 100 %, and what ApplyLook last gave it: a control
  // the screen itself has moved or given another font since takes that as its own.
  struct ControlBase {
    QPointer<QWidget> widget;
    QRect geometry;
    QRect placed;
    QFont font;
    QFont placedFont;
  };
  std::vector<QWidget*> Controls() const;
  ControlBase& BaseOf(QWidget* control);
  // Places every control for the zoom, the client area's size, and the scroll bars.
  void PlaceControls();
  QRect PlaceFor(QWidget* control, const ControlBase& base, QSize visible) const;
  void FrameFocusedField();
  void ShowFocusedControl();

  QScrollArea* view_;
  QWidget* client_;
  FocusFrame* focusFrame_;
  std::unordered_map<QWidget*, ControlBase> bases_;
  std::unordered_map<QWidget*, ControlBase> menuBases_;
  int zoom_ = 100;  // the zoom the controls were last placed for
  QMenuBar* menuBar_ = nullptr;
  std::vector<MenuItemSpec> menu_;
  QHash<QString, QAction*> actions_;
  QHash<QWidget*, std::function<void(std::uint8_t&)>> keyHandlers_;
  QHash<QWidget*, FieldVoice> fieldVoices_;
  QPointer<QWidget> lastFocus_;
  FieldState lastFocusState_;
  QPointer<QWidget> opener_;
  PromptRoutines* prompts_ = nullptr;
  MediaPlayer* player_ = nullptr;
  Speech* speech_ = nullptr;
  // The speech settings' confirmations, over what the screen's player sounds.
  std::unique_ptr<MediaPlayer> confirmationPlayer_;
  std::uint64_t confirmationOpens_ = 0;  // the screen's player's sound that is a confirmation
  std::uint64_t failureSound_ = 0;  // the player's open that says a failure box, or 0
  std::uint64_t descriptions_ = 0;  // counts the keys described here: a newer one ends the one before
  int barItem_ = -1;             // the bar's item highlighted from the keyboard with no menu open, or -1
  QPointer<QMenu> opening_;      // a menu whose opening is still to be said
  std::uint64_t menuSpeech_ = 0;  // counts what the menus said, so a stale item stays unsaid
  bool isMain_ = false;
  bool shownBefore_ = false;
  bool activating_ = false;
  bool closePending_ = false;
  bool modalOpen_ = false;
  bool mainActivated_ = false;
};
