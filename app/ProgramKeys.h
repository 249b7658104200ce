#pragma once
// The program-wide keys: keys no screen's menu or field uses, which mean the
// same on every screen. A bare Ctrl (pressed and released with no other key in
// between) stops speech; the function keys read texts aloud, set the speech,
// and tell the user where they are and what was said; Ctrl with plus, minus and 0
// zoom the screen, Ctrl+Shift+C changes its colours.
// This decides only which key is which command; the commands belong to the
// screens and the prompt player. No Qt.
#include <cstdint>
#include <optional>

#include "WindowsKeys.h"

enum class ProgramCommand {
  StopSpeech,  // bare Ctrl
  ReadAll,     // F2
  ReadLine,    // F3
  WordEcho,    // F4
  Slower,      // F5
  Faster,      // F6
  Softer,      // F7
  Louder,      // F8
  KeyHelp,     // F1: the key describer on or off
  Repeat,      // F9: says again what was said, one further back at each press
  MenuBar,     // F10: to the menu bar and back, as a lone Alt
  FieldMenu,   // Shift+F10: the focused field's own menu, as the Menu key
  WhereAmI,    // F11
  Time,        // F12: the time; twice at once, the date
  ZoomIn,      // Ctrl with plus or "=" (Shift or not), or the keypad's plus
  ZoomOut,     // Ctrl with minus, or the keypad's minus
  ZoomNormal,  // Ctrl+0, on the main keys or the keypad
  NextColours, // Ctrl+Shift+C
};

// The command of a function key pressed with no Shift, Ctrl or Alt (and of
// Shift+F10), of a zoom or colour key (never with Alt), or nothing.
std::optional<ProgramCommand> ProgramCommandForKey(const winkeys::KeyStroke& key);

// Tells a bare Ctrl from Ctrl held for a combination: fed every key press and
// release in order, it answers true for the release of a Ctrl key that was
// pressed with nothing else down and saw no other key before its release.
class BareCtrlDetector {
 public:
  // isCtrl: the key is Left or Right Ctrl itself. othersHeld: Shift, Alt or the
  // Windows key is down as it is pressed, which makes a Ctrl press a combination.
  void Press(bool isCtrl, bool autoRepeat, bool othersHeld = false);
  bool Release(bool isCtrl);
  // Mouse buttons and anything else that makes the Ctrl part of a combination.
  void Interrupt() { armed_ = false; }

 private:
  bool armed_ = false;
  int ctrlDown_ = 0;
};
