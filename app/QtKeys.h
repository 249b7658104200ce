#pragma once
// Turns a Qt key event into the key stroke a Windows program would see. A key
// event's stroke is made once, where the event enters the program (RoutedKey),
// and every later step of its routing takes that one.
#include <QKeyEvent>

#include "DeadKeys.h"
#include "WindowsKeys.h"

// The virtual-key code of a Qt key (0 for keys without one, e.g. lone modifiers).
std::uint16_t VirtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers);

// Key code, modifiers and the typed character. The character is taken from the
// event's text only when it is printable, so Ctrl+C gives code 3 whether the
// text says "c" (synthetic events) or U+0003 (a real keyboard).
winkeys::KeyStroke KeyStrokeFrom(const QKeyEvent& event);

// The stroke of a key event while the program routes it: made once as the event
// enters, and handed to every step that asks for the same event's stroke.
class RoutedKey {
 public:
  explicit RoutedKey(const QKeyEvent& event);
  ~RoutedKey();
  RoutedKey(const RoutedKey&) = delete;
  RoutedKey& operator=(const RoutedKey&) = delete;
  const winkeys::KeyStroke& stroke() const { return stroke_; }

 private:
  friend winkeys::KeyStroke StrokeOf(const QKeyEvent& event);
  const QKeyEvent& event_;
  winkeys::KeyStroke stroke_;
  RoutedKey* outer_;
};

// The stroke of the key event being routed, or one made now for any other event.
winkeys::KeyStroke StrokeOf(const QKeyEvent& event);

// The Windows-1252 character the key types, or nothing.
std::optional<std::uint8_t> WindowsCharFor(const QKeyEvent& event);

// The digit of a keypad key, with Num Lock on or off (End is 1, Down 2, ...), or nothing.
std::optional<int> KeypadDigit(const QKeyEvent& event);

// The accent of a dead key (Qt::Key_Dead_Acute and its kin), or nothing for other keys.
std::optional<winkeys::Accent> AccentFor(int qtKey);
