#pragma once
// The names of the character recordings and the upper-casing before them.
#include <cstdint>
#include <string>

// "65.mp3" for code 65: the code in decimal, then ".mp3".
std::string CharPromptName(std::uint8_t code);

// "a".."z" become "A".."Z"; every other code, accented letters included, stays.
std::uint8_t UpperCaseChar(std::uint8_t code);
