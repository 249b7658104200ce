#pragma once
// Windows-1252 <-> Unicode for single characters and whole texts; no Qt.
// The program's texts are Windows-1252 bytes; Qt works in Unicode, so the
// screens convert at their edges with these functions.
#include <cstdint>
#include <optional>
#include <string>

namespace cp1252 {

// The Unicode character of a byte. The five bytes Windows leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, as
// Windows itself converts them, so every byte survives a round trip.
char32_t toUnicode(std::uint8_t byte);

// The byte of a Unicode character, or nothing when Windows-1252 lacks it.
std::optional<std::uint8_t> fromUnicode(char32_t ch);

// True for the 251 codes that Windows-1252 assigns a character to.
bool isDefined(std::uint8_t byte);

// Whole texts: UTF-8 <-> Windows-1252. Characters outside Windows-1252 become
// "?" (63), as the platform's conversion does.
std::string fromUtf8(const std::string& utf8);
std::string toUtf8(const std::string& bytes);

}  // namespace cp1252
