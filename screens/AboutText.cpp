#include "AboutText.h"

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '\x1A') break;  // Ctrl+Z at the start of a line: the end of the text
    std::string line;
    for (; i < bytes.size() && bytes[i] != '\n'; ++i)
      if (bytes[i] != '\r') line += bytes[i];  // the CR of a CR LF and a lone CR alike
    if (i < bytes.size()) ++i;                 // the LF
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> ReadTextLines(const std::string& programPath) {
  return SplitTextLines(ReadFileBytes(programPath));
}
