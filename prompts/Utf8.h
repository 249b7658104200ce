#pragma once
// Writes Unicode code points as UTF-8; it reads none. No Qt.
#include <string>

namespace utf8 {

// Appends the code point's bytes; one that is no character (a lone surrogate,
// past U+10FFFF) is written as U+FFFD.
void Append(std::string& out, char32_t ch);

}  // namespace utf8
