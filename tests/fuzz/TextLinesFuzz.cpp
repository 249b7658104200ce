// libFuzzer target: the lines of any text hold no line break, and hold every
// other character of the text in order up to a Ctrl+Z that starts a line; read
// in pieces of any size, the text gives the same lines joined by "\n".
#include "AboutText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = SplitTextLines(text);
  // What the lines must hold: the text up to its end mark, without CR and LF; one line per LF,
  // and one more for characters after the last LF.
  std::string expected;
  std::size_t breaks = 0;
  bool lineStart = true, lineOpen = false;
  for (const char c : text) {
    if (lineStart && c == '\x1A') break;
    lineStart = c == '\n';
    if (c == '\n') {
      ++breaks;
      lineOpen = false;
    } else {
      lineOpen = true;
      if (c != '\r') expected += c;
    }
  }
  std::string joined;
  for (const std::string& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
    joined += line;
  }
  if (joined != expected || lines.size() != breaks + (lineOpen ? 1 : 0)) {
    std::fprintf(stderr, "%zu lines, %zu expected\n", lines.size(), breaks + (lineOpen ? 1 : 0));
    std::abort();
  }
  // The pieces' sizes come from the text's first byte.
  const std::size_t piece = size > 0 ? data[0] % 17 + 1 : 1;
  TextLineJoiner joiner;
  std::string inPieces;
  for (std::size_t at = 0; at < text.size(); at += piece) inPieces += joiner.Add(std::string_view(text).substr(at, piece));
  std::string withBreaks;
  for (std::size_t i = 0; i < lines.size(); ++i) withBreaks += (i > 0 ? "\n" : "") + lines[i];
  if (inPieces != withBreaks) {
    std::fprintf(stderr, "pieces of %zu give another text than the lines\n", piece);
    std::abort();
  }
  return 0;
}
