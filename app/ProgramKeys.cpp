#include "ProgramKeys.h"

std::optional<ProgramCommand> ProgramCommandForKey(const winkeys::KeyStroke& key) {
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
  armed_ = ctrlDown_ == 0 && !othersHeld;
  ++ctrlDown_;
}

bool BareCtrlDetector::Release(bool isCtrl) {
  if (!isCtrl) return false;
  if (ctrlDown_ > 0) --ctrlDown_;
  const bool bare = armed_ && ctrlDown_ == 0;
  if (ctrlDown_ == 0) armed_ = false;
  return bare;
}
