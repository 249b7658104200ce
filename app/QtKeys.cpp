/*
 * Converts Qt key events into Windows-style strokes: a virtual-key code, the modifier flags and
 * the character typed. KeyStrokeFrom builds the stroke, taking its code from VirtualKeyFor. A
 * RoutedKey builds it once and puts itself on top of a stack linked through outer_, with
 * innermostRoutedKey as the shared top. StrokeOf searches that stack by the event's address, so
 * later steps get the same stroke, and builds a fresh one for an event that is not there.
 */
#include "QtKeys.h"

#include <QGuiApplication>

using namespace winkeys;

// Letters and digits have equal codes in Qt and Windows, so they pass through unchanged. A shifted
// symbol goes back to the key that carries it on a US layout: '!' gives '1' and '?' gives
// VK_OEM_2.
std::uint16_t VirtualKeyFor(int key, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers & Qt::KeypadModifier;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::uint16_t>(key);
  // The keypad has digit codes of its own: Key_5 gives 0x60 + 5 = 0x65 with the keypad flag and
  // 0x35 without it.
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return static_cast<std::uint16_t>(keypad ? VK_NUMPAD0 + (key - Qt::Key_0) : key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::uint16_t>(VK_F1 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Asterisk: return keypad ? std::uint16_t{VK_MULTIPLY} : std::uint16_t{'8'};
    case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Period: return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Comma: case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_Semicolon: case Qt::Key_Colon: case Qt::Key_Ccedilla: return VK_OEM_1;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash: case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return VK_OEM_7;
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
  }
}

KeyStroke KeyStrokeFrom(const QKeyEvent& event) {
  KeyStroke stroke;
  const auto modifiers = event.modifiers();
  stroke.vk = VirtualKeyFor(event.key(), modifiers);
  stroke.shift = modifiers & Qt::ShiftModifier;
  stroke.ctrl = modifiers & Qt::ControlModifier;
  stroke.alt = modifiers & Qt::AltModifier;
  // The Super key's own press counts too, so the flag is set even where the event's modifiers do
  // not yet hold it.
  stroke.super = (modifiers & Qt::MetaModifier) || event.key() == Qt::Key_Super_L || event.key() == Qt::Key_Super_R ||
                 event.key() == Qt::Key_Meta;
  // Windows hands Ctrl+Alt over as AltGr with the character the layout gives it,
  // or with none. Elsewhere AltGr is a key of its own, so Ctrl+Alt never makes a
  // character: the text is the key's plain one, which Windows would not type.
  static const bool altGrIsCtrlAlt = QGuiApplication::platformName() == QLatin1String("windows");
  const QString text = stroke.ctrl && stroke.alt && !altGrIsCtrlAlt ? QString() : event.text();
  if (!text.isEmpty()) {
    // toUcs4 joins a surrogate pair into one character; text after the first character is ignored.
    const char32_t ch = text.toUcs4().value(0);
    if (ch >= 32 && ch != 127) stroke.typed = ch;
  }
  return stroke;
}

namespace {
RoutedKey* innermostRoutedKey = nullptr;  // routing nests: a handler's wait routes the keys typed meanwhile
}  // namespace

// The event is kept by reference and must outlive this object. The previous top is saved in outer_
// before the body replaces it.
RoutedKey::RoutedKey(const QKeyEvent& event)
    : event_(event), stroke_(KeyStrokeFrom(event)), outer_(innermostRoutedKey) {
  innermostRoutedKey = this;
}

// Restoring the saved top is right only when objects end in reverse order of creation, as local
// variables do.
RoutedKey::~RoutedKey() { innermostRoutedKey = outer_; }

KeyStroke StrokeOf(const QKeyEvent& event) {
  // Addresses are compared, not contents, so a copy of a routed event is not found here.
  for (const RoutedKey* routed = innermostRoutedKey; routed; routed = routed->outer_)
    if (&routed->event_ == &event) return routed->stroke_;
  return KeyStrokeFrom(event);
}

std::optional<std::uint8_t> WindowsCharFor(const QKeyEvent& event) { return windowsCharFor(StrokeOf(event)); }

// The keypad flag is needed because the separate arrow and Home/End keys have the same Qt codes;
// without it they would count as digits.
std::optional<int> KeypadDigit(const QKeyEvent& event) {
  if (!(event.modifiers() & Qt::KeypadModifier)) return std::nullopt;
  const int key = event.key();
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
  switch (key) {
    case Qt::Key_Insert: return 0;
    case Qt::Key_End: return 1;
    case Qt::Key_Down: return 2;
    case Qt::Key_PageDown: return 3;
    case Qt::Key_Left: return 4;
    case Qt::Key_Clear: return 5;
    case Qt::Key_Right: return 6;
    case Qt::Key_Home: return 7;
    case Qt::Key_Up: return 8;
    case Qt::Key_PageUp: return 9;
    default: return std::nullopt;
  }
}

std::optional<Accent> AccentFor(int key) {
  switch (key) {
    case Qt::Key_Dead_Grave: return Accent::Grave;
    case Qt::Key_Dead_Acute: return Accent::Acute;
    case Qt::Key_Dead_Circumflex: return Accent::Circumflex;
    case Qt::Key_Dead_Tilde: return Accent::Tilde;
    case Qt::Key_Dead_Diaeresis: return Accent::Diaeresis;
    case Qt::Key_Dead_Abovering: return Accent::Ring;
    case Qt::Key_Dead_Cedilla: return Accent::Cedilla;
    case Qt::Key_Dead_Caron: return Accent::Caron;
    case Qt::Key_Dead_Macron: return Accent::Macron;
    default:
      // A dead key without a case above still gives Other, so callers can tell it from an ordinary
      // key.
      if (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay) return Accent::Other;
      return std::nullopt;
  }
}
