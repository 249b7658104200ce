#pragma once
// Turns a Qt key event into the key stroke a Windows program would see.
#include <QKeyEvent>

#include "DeadKeys.h"
#include "WindowsKeys.h"

// The virtual-key code of a Qt key (0 for keys without one, e.g. lone modifiers).
std::uint16_t VirtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers);

// Key code, modifiers and the typed character. The character is taken from the
// event's text only when it is printable, so Ctrl+C gives code 3 whether the
// text says "c" (synthetic events) or U+0003 (a real keyboard).
winkeys::KeyStroke KeyStrokeFrom(const QKeyEvent& event);

// The Windows-1252 character the key types, or nothing.
std::optional<std::uint8_t> WindowsCharFor(const QKeyEvent& event);

// The accent of a dead key (Qt::Key_Dead_Acute and its kin), or nothing for other keys.
std::optional<winkeys::Accent> AccentFor(int qtKey);
