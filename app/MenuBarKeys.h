#pragma once
// What a key does while a screen's menu bar is highlighted from the keyboard
// (after a lone Alt) and no menu is open, as a Windows menu bar answers it. It
// decides only the kind of answer; which item a letter or a shortcut names
// belongs to the screen. No Qt.
#include "WindowsKeys.h"

namespace menukeys {

enum class BarAnswer {
  None,          // a modifier alone: nothing happens
  Previous,      // Left: the item before, the last after the first
  Next,          // Right: the item after, the first after the last
  Choose,        // Enter, Space, Down or Up: the item's menu opens, or its command runs
  Leave,         // Esc: the bar is left, the field has the keys again
  Letter,        // a letter with no Ctrl: the item with that access letter, if any
  Shortcut,      // Ctrl with a key: a menu shortcut, if it is one
  CannotUse,     // anything else: the error sound, and the bar stays highlighted
};

BarAnswer ForBarKey(const winkeys::KeyStroke& key);

}  // namespace menukeys
