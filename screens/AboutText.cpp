#include "AboutText.h"

#include "ProgramPath.h"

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

std::string TextLineJoiner::Add(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    if (ended_) break;
    if (lineStart_ && c == '\x1A') {
      ended_ = true;  // the end of the text: a line break before it ends the last line
      break;
    }
    lineStart_ = c == '\n';
    if (breakHeld_) {  // anything after a line break opens a line, even a CR that is dropped
      text += '\n';
      breakHeld_ = false;
    }
    if (c == '\r') continue;  // the CR of a CR LF and a lone CR alike
    if (c == '\n')
      breakHeld_ = true;
    else
      text += c;
  }
  return text;
}

TextLineReader::TextLineReader(const std::string& programPath)
    : file_(systemPath(programPath), kMaxTextFileBytes) {}

std::string TextLineReader::Next(std::size_t pieceBytes) {
  if (atEnd_) return {};
  const std::string bytes = file_.Read(pieceBytes);
  std::string text = joiner_.Add(bytes);
  atEnd_ = bytes.empty() || joiner_.Ended();
  return text;
}
