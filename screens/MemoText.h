#pragma once
// The editor's text as the program's logic sees it: Windows-1252 bytes with
// CR LF line breaks, mapped to and from the field's own text (UTF-16 units, a
// line break counting one), and the scan that finds the last word. No Qt.
#include <cstddef>
#include <string>

namespace memotext {

// The field's text in Windows form: each line break ("\n", U+2028 or U+2029)
// becomes CR LF; a character outside Windows-1252 becomes "?" (63).
std::string ToWindows(const std::u16string& field);

// A position in the field's text as an offset in its Windows form, and back.
// An offset that falls between the CR and the LF of a break maps to the break's
// start; offsets past the end map to the end.
std::size_t ToWindowsOffset(const std::u16string& field, std::size_t position);
std::size_t ToFieldPosition(const std::u16string& field, std::size_t offset);

// Where the last word starts (0-based offset): just after the last space
// before the final character. The final character itself is never looked at,
// and line breaks do not stop the scan. With no such space it is 0: the whole text.
std::size_t LastWordStart(const std::string& windowsText);

}  // namespace memotext
