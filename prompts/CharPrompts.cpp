/*
 * Pure byte-code helpers; casing is plain ASCII arithmetic, independent of the locale.
 */
#include "CharPrompts.h"

std::string CharPromptName(std::uint8_t code) { return std::to_string(code) + ".mp3"; }

std::uint8_t UpperCaseChar(std::uint8_t code) {
  return (code >= 'a' && code <= 'z') ? static_cast<std::uint8_t>(code - 'a' + 'A') : code;
}
