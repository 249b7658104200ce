/*
 * Tests both values exactly; no low bits of wParam are masked off.
 */
#include "ScreenSaverCommand.h"

bool isScreenSaverCommand(std::uint32_t message, std::uint64_t wParam) {
  return message == kWmSysCommand && wParam == kScScreenSave;
}
