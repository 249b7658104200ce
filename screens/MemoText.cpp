#include "MemoText.h"

#include "Cp1252.h"

namespace memotext {
namespace {

bool IsLineBreak(char16_t unit) { return unit == u'\n' || unit == u'\u2028' || unit == u'\u2029'; }
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// One character of the field's text starting at unit i: how many units it
// takes there and how many bytes in the Windows form.
struct Step {
  std::size_t units;
  std::size_t bytes;
};

Step StepAt(const std::u16string& field, std::size_t i) {
  if (IsLineBreak(field[i])) return {1, 2};
  if (IsHighSurrogate(field[i]) && i + 1 < field.size() && IsLowSurrogate(field[i + 1])) return {2, 1};
  return {1, 1};
}

}  // namespace

std::string ToWindows(const std::u16string& field) {
  std::string text;
  text.reserve(field.size() + field.size() / 16);
  for (std::size_t i = 0; i < field.size();) {
    const Step step = StepAt(field, i);
    if (IsLineBreak(field[i])) {
      text += "\r\n";
    } else if (step.units == 2) {
      text += '?';  // no character beyond the first plane is in Windows-1252
    } else {
      const auto byte = cp1252::fromUnicode(field[i]);
      text += byte ? static_cast<char>(*byte) : '?';
    }
    i += step.units;
  }
  return text;
}

std::size_t ToWindowsOffset(const std::u16string& field, std::size_t position) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < field.size() && i < position;) {
    const Step step = StepAt(field, i);
    offset += step.bytes;
    i += step.units;
  }
  return offset;
}

std::size_t ToFieldPosition(const std::u16string& field, std::size_t offset) {
  std::size_t bytes = 0;
  std::size_t i = 0;
  while (i < field.size()) {
    const Step step = StepAt(field, i);
    if (bytes + step.bytes > offset) break;
    bytes += step.bytes;
    i += step.units;
  }
  return i;
}

std::size_t LastWordStart(const std::string& windowsText) {
  // i is a 1-based position; the character at position i is windowsText[i - 1].
  std::size_t i = windowsText.empty() ? 0 : windowsText.size() - 1;
  while (i >= 1 && windowsText[i - 1] != ' ') --i;
  return i;
}

}  // namespace memotext
