/*
 * Two tables turn key strokes into commands, and a small state machine spots a Ctrl tapped alone.
 * Strokes with Ctrl but not Alt are settled entirely by the zoom and colour table; the others must
 * be Shift+F10 or an unmodified function key.
 */
#include "ProgramKeys.h"

namespace {

std::optional<ProgramCommand> LookCommandForKey(const winkeys::KeyStroke& key) {
  switch (key.vk) {
    case winkeys::VK_OEM_PLUS: case winkeys::VK_ADD: return ProgramCommand::ZoomIn;
    // With Shift, minus and 0 stay what a Windows field types (code 31, or nothing).
    case winkeys::VK_OEM_MINUS: case winkeys::VK_SUBTRACT:
      if (key.shift) return std::nullopt;
      return ProgramCommand::ZoomOut;
    case '0': case winkeys::VK_NUMPAD0:
      if (key.shift) return std::nullopt;
      return ProgramCommand::ZoomNormal;
    case 'C':
      if (!key.shift) return std::nullopt;  // Ctrl+C alone copies
      return ProgramCommand::NextColours;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<ProgramCommand> ProgramCommandForKey(const winkeys::KeyStroke& key) {
  // This return is final: Ctrl+F5 ends in that table's default and gives nothing, not Slower.
  if (key.ctrl && !key.alt) return LookCommandForKey(key);
  // Must come before the next test, which turns away every Shift. Function key codes are
  // consecutive, so F1 + 9 is F10.
  if (key.vk == winkeys::VK_F1 + 9 && key.shift && !key.alt) return ProgramCommand::FieldMenu;
  if (key.shift || key.ctrl || key.alt) return std::nullopt;
  switch (key.vk) {
    case winkeys::VK_F1: return ProgramCommand::KeyHelp;
    case winkeys::VK_F1 + 1: return ProgramCommand::ReadAll;
    case winkeys::VK_F1 + 2: return ProgramCommand::ReadLine;
    case winkeys::VK_F1 + 3: return ProgramCommand::WordEcho;
    case winkeys::VK_F1 + 4: return ProgramCommand::Slower;
    case winkeys::VK_F1 + 5: return ProgramCommand::Faster;
    case winkeys::VK_F1 + 6: return ProgramCommand::Softer;
    case winkeys::VK_F1 + 7: return ProgramCommand::Louder;
    case winkeys::VK_F1 + 8: return ProgramCommand::Repeat;
    case winkeys::VK_F1 + 9: return ProgramCommand::MenuBar;
    case winkeys::VK_F1 + 10: return ProgramCommand::WhereAmI;
    case winkeys::VK_F1 + 11: return ProgramCommand::Time;
    default: return std::nullopt;
  }
}

void BareCtrlDetector::Press(bool isCtrl, bool autoRepeat, bool othersHeld) {
  if (!isCtrl) {
    armed_ = false;
    return;
  }
  if (autoRepeat) return;  // a held Ctrl repeats its press; it is still bare
  // A second Ctrl pressed while the first is held finds the count at 1 and disarms, so neither
  // release counts as bare.
  armed_ = ctrlDown_ == 0 && !othersHeld;
  ++ctrlDown_;
}

bool BareCtrlDetector::Release(bool isCtrl) {
  if (!isCtrl) return false;
  // A release whose press was not seen leaves the count at 0; below zero, the next press could not
  // arm.
  if (ctrlDown_ > 0) --ctrlDown_;
  const bool bare = armed_ && ctrlDown_ == 0;
  if (ctrlDown_ == 0) armed_ = false;
  return bare;
}
