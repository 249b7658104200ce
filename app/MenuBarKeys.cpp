/*
 * Sorts a key into one kind of answer by tests whose order matters, keeping no state between keys.
 */
#include "MenuBarKeys.h"

namespace menukeys {

using namespace winkeys;

BarAnswer ForBarKey(const KeyStroke& key) {
  if (key.vk == 0 && key.typed == 0) return BarAnswer::None;
  if (key.ctrl && !key.alt) return BarAnswer::Shortcut;
  // Tested before modifiers are refused, so Shift or Alt with a letter still counts.
  if (key.vk >= 'A' && key.vk <= 'Z' && !key.ctrl) return BarAnswer::Letter;
  if (key.shift || key.ctrl || key.alt) return BarAnswer::CannotUse;
  switch (key.vk) {
    case VK_LEFT: return BarAnswer::Previous;
    case VK_RIGHT: return BarAnswer::Next;
    case VK_RETURN: case VK_SPACE: case VK_DOWN: case VK_UP: return BarAnswer::Choose;
    case VK_ESCAPE: return BarAnswer::Leave;
    default: return BarAnswer::CannotUse;
  }
}

}  // namespace menukeys
