#pragma once
// What a key would do on a screen, as the key describer (F1) says it: the
// recording of the menu item the key runs, where the screen's folder has one,
// else a text for the speech engine ("digita a letra", "apaga o caractere à
// esquerda", "fecha o editor"). It decides only what is said; it runs nothing,
// plays nothing and knows no screen object. No Qt.
#include <cstdint>
#include <optional>
#include <string>

#include "DeadKeys.h"
#include "WindowsKeys.h"

namespace keyhelp {

// Where the keys go: the screen in front, and on the calculator its focused field.
enum class Place {
  MainMenu,
  Editor,
  EmailAddress,
  CalculatorExpression,
  CalculatorResult,
  About,
  Help,
  Documents,
  Other,  // a screen with no keys of its own: only the program-wide keys
};

// Windows' codes of the keys the describer names beyond those WindowsKeys.h lists.
enum : std::uint16_t {
  VK_CONTROL = 0x11,  // a bare Ctrl, pressed and released alone
  VK_MENU = 0x12,     // a lone Alt, pressed and released alone
  VK_APPS = 0x5D,     // the Menu key
  VK_F4 = winkeys::VK_F1 + 3,
  VK_F10 = winkeys::VK_F1 + 9,
};

// A key as the describer hears it: its stroke, the accent of a dead key, and
// whether it is a digit of the keypad (Alt with keypad digits types by code).
struct Key {
  winkeys::KeyStroke stroke;
  std::optional<winkeys::Accent> deadKey;
  bool keypadDigit = false;
};

struct Description {
  std::string prompt;  // a recording of the screen's folder that names the command ("Novo.mp3"), or empty
  std::string text;    // UTF-8: what the speech engine says when there is no such recording
  // A character the key types: its recording (the one its echo plays) follows the text.
  std::optional<std::uint8_t> typed;
  bool operator==(const Description&) const = default;
};

// What the key says on that place. Every key has an answer; a key that does
// nothing there says so ("nenhum comando nesta tela").
Description Describe(Place place, const Key& key);

// The answer of a key with no command on the place.
extern const char* const kNoCommand;

}  // namespace keyhelp
