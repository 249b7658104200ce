/*
 * Turns key presses into a menu shortcut number and a Windows-1252 character. The KeyStroke
 * functions keep no state and depend only on the stroke passed in. AltNumpad alone carries state
 * between calls: Digit builds up a number, then Release turns it into a character and clears the
 * entry.
 */
#include "WindowsKeys.h"

#include "Cp1252.h"

namespace winkeys {

std::uint16_t shortcutValue(const KeyStroke& key) {
  // The mask keeps the key code clear of the modifier bits: Ctrl+A is 0x41 with 0x4000, so 0x4041.
  std::uint16_t value = key.vk & 0xFF;
  if (key.shift) value |= kShiftBit;
  if (key.ctrl) value |= kCtrlBit;
  if (key.alt) value |= kAltBit;
  return value;
}

namespace {

std::optional<std::uint8_t> printable(char32_t typed) {
  // A stroke without a character has typed 0 and so ends here, giving nothing rather than "?".
  if (typed < 32 || typed == 127) return std::nullopt;
  auto byte = cp1252::fromUnicode(typed);
  if (!byte || !cp1252::isDefined(*byte)) return static_cast<std::uint8_t>('?');
  return byte;
}

}  // namespace

std::optional<std::uint8_t> windowsCharFor(const KeyStroke& key) {
  // Must come before the Alt and Ctrl tests, which would otherwise swallow characters typed with
  // AltGr.
  if (key.ctrl && key.alt) return printable(key.typed);  // AltGr on Windows is Ctrl+Alt
  if (key.alt) return std::nullopt;
  if (key.ctrl) {
    // The Ctrl columns of the US keyboard table: letters with or without Shift,
    // a few keys only without it, and 2, 6 and minus only with it.
    if (key.vk >= 'A' && key.vk <= 'Z') return static_cast<std::uint8_t>(key.vk - 'A' + 1);
    if (key.shift) {
      switch (key.vk) {
        case '2': return 0;
        case '6': return 30;
        case VK_OEM_MINUS: return 31;
        default: return std::nullopt;
      }
    }
    switch (key.vk) {
      case VK_OEM_4: return 27;
      case VK_OEM_5: return 28;
      case VK_OEM_6: return 29;
      case VK_RETURN: return 10;
      case VK_BACK: return 127;
      case VK_ESCAPE: return 27;
      case VK_SPACE: return 32;
      default: return std::nullopt;
    }
  }
  switch (key.vk) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    default: return printable(key.typed);
  }
}

namespace {

// The upper half of the DOS code page 850, as Unicode.
constexpr char16_t kCodePage850[128] = {
    u'Ç', u'ü', u'é', u'â', u'ä', u'à', u'å', u'ç', u'ê', u'ë', u'è', u'ï', u'î', u'ì', u'Ä', u'Å',
    u'É', u'æ', u'Æ', u'ô', u'ö', u'ò', u'û', u'ù', u'ÿ', u'Ö', u'Ü', u'ø', u'£', u'Ø', u'×', u'ƒ',
    u'á', u'í', u'ó', u'ú', u'ñ', u'Ñ', u'ª', u'º', u'¿', u'®', u'¬', u'½', u'¼', u'¡', u'«', u'»',
    u'░', u'▒', u'▓', u'│', u'┤', u'Á', u'Â', u'À', u'©', u'╣', u'║', u'╗', u'╝', u'¢', u'¥', u'┐',
    u'└', u'┴', u'┬', u'├', u'─', u'┼', u'ã', u'Ã', u'╚', u'╔', u'╩', u'╦', u'╠', u'═', u'╬', u'¤',
    u'ð', u'Ð', u'Ê', u'Ë', u'È', u'ı', u'Í', u'Î', u'Ï', u'┘', u'┌', u'█', u'▄', u'¦', u'Ì', u'▀',
    u'Ó', u'ß', u'Ô', u'Ò', u'õ', u'Õ', u'µ', u'þ', u'Þ', u'Ú', u'Û', u'Ù', u'ý', u'Ý', u'¯', u'´',
    u'\u00AD', u'±', u'‗', u'¾', u'¶', u'§', u'÷', u'¸', u'°', u'¨', u'·', u'¹', u'³', u'²', u'■', u'\u00A0',
};

}  // namespace

std::uint8_t fromCodePage850(std::uint8_t code) {
  if (code < 0x80) return code;
  const auto byte = cp1252::fromUnicode(kCodePage850[code - 0x80]);
  // Code 130 is entry 2, "é", which becomes 233.
  return byte && cp1252::isDefined(*byte) ? *byte : static_cast<std::uint8_t>('?');
}

void AltNumpad::Digit(int digit) {
  // Only the first digit picks the code page; later zeros change nothing.
  if (digits_++ == 0) windowsCode_ = digit == 0;
  // Wrapping at each digit gives the same result as wrapping the whole number, without overflow:
  // 300 goes 3, 30, 44.
  value_ = (value_ * 10 + static_cast<unsigned>(digit)) % 256;
}

std::optional<std::uint8_t> AltNumpad::Release() {
  // Copied first because Reset clears the members; every return below then leaves a fresh entry.
  const AltNumpad typed = *this;
  Reset();
  if (typed.digits_ == 0) return std::nullopt;
  const auto code = static_cast<std::uint8_t>(typed.value_);
  const std::uint8_t character = typed.windowsCode_ ? code : fromCodePage850(code);
  // Catches wrapped numbers too: 256 becomes 0 and types nothing.
  if (character < 32 || character == 127) return std::nullopt;
  // The DOS branch needs no such test, as fromCodePage850 has already put "?" there.
  if (typed.windowsCode_ && !cp1252::isDefined(character)) return static_cast<std::uint8_t>('?');
  return character;
}

}  // namespace winkeys
