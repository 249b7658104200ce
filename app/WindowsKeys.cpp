#include "WindowsKeys.h"

#include "Cp1252.h"

namespace winkeys {

std::uint16_t shortcutValue(const KeyStroke& key) {
  std::uint16_t value = key.vk & 0xFF;
  if (key.shift) value |= kShiftBit;
  if (key.ctrl) value |= kCtrlBit;
  if (key.alt) value |= kAltBit;
  return value;
}

namespace {

std::optional<std::uint8_t> printable(char32_t typed) {
  if (typed < 32 || typed == 127) return std::nullopt;
  auto byte = cp1252::fromUnicode(typed);
  if (!byte || !cp1252::isDefined(*byte)) return static_cast<std::uint8_t>('?');
  return byte;
}

}  // namespace

std::optional<std::uint8_t> windowsCharFor(const KeyStroke& key) {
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

}  // namespace winkeys
