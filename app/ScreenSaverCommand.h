#pragma once
// Recognises the Windows system command that starts the screen saver.
#include <cstdint>

constexpr std::uint32_t kWmSysCommand = 0x0112;
constexpr std::uint64_t kScScreenSave = 0xF140;

// True for WM_SYSCOMMAND whose whole command word is SC_SCREENSAVE: the only
// message the program drops. Other system commands pass unchanged.
bool isScreenSaverCommand(std::uint32_t message, std::uint64_t wParam);
