#pragma once
// What a Windows program receives for a key press: the character it is
// typed as (WM_CHAR) and the menu-shortcut value of the key. No Qt here: the
// Qt side only turns a QKeyEvent into a KeyStroke.
#include <cstdint>
#include <optional>

namespace winkeys {

// Windows virtual-key codes used by the program.
enum : std::uint16_t {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
  VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
  VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
  VK_INSERT = 0x2D, VK_DELETE = 0x2E,
  VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F, VK_F1 = 0x70,
  VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
  VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB,
  VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE,
};

// Modifier bits of a menu shortcut value, added to the key code.
constexpr std::uint16_t kShiftBit = 0x2000;
constexpr std::uint16_t kCtrlBit = 0x4000;
constexpr std::uint16_t kAltBit = 0x8000;

struct KeyStroke {
  std::uint16_t vk = 0;   // virtual-key code, 0 when the key has none
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  char32_t typed = 0;     // the character the keyboard layout produced, 0 if none
  bool super = false;     // the Windows key held: the system's, never the program's
};

// The shortcut value compared with menu items: key code plus modifier bits.
std::uint16_t shortcutValue(const KeyStroke& key);

// The Windows-1252 character code the key types, or nothing for keys that type
// none (arrows, function keys, Alt combinations, Ctrl with most non-letters).
// Ctrl follows the Ctrl columns of the US keyboard table: a letter gives 1..26,
// Ctrl+Space a space, Ctrl+Shift with 2, 6 and minus give 0, 30 and 31. A typed
// character outside Windows-1252 (or one of its five undefined codes) gives "?" (63).
std::optional<std::uint8_t> windowsCharFor(const KeyStroke& key);

// Alt held while a number is typed on the keypad, as Windows reads it: when Alt
// is let go, the character the number names. A leading 0 names a Windows-1252
// code, any other number a code of the DOS code page 850 (Alt+130 is "é" as
// Alt+0233 is). Numbers wrap at 256; 0 and the control codes type nothing, and
// a character Windows-1252 lacks (a box-drawing one of the DOS page) gives "?".
class AltNumpad {
 public:
  void Digit(int digit);
  // Alt let go: the character, if digits were typed; the entry starts afresh.
  std::optional<std::uint8_t> Release();
  bool Typing() const { return digits_ > 0; }
  void Reset() { *this = {}; }

 private:
  int digits_ = 0;
  bool windowsCode_ = false;  // the number began with 0
  unsigned value_ = 0;
};

// The Windows-1252 character of a code of the DOS code page 850 ("?" where it has none).
std::uint8_t fromCodePage850(std::uint8_t code);

}  // namespace winkeys
