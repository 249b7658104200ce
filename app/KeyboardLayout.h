#pragma once
// The name of the keyboard layout active on the X server ("Portuguese (Brazil)"),
// read from the server's XKB state at each call, so a layout or group switch
// while the program runs is followed. Nothing off X11 (Wayland, the offscreen
// platform) or when the server has no XKB extension.
#include <optional>
#include <string>

std::optional<std::string> ActiveKeyboardLayoutName();
