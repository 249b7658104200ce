#pragma once
// Reads the about screen's text file into its lines of Windows-1252 bytes, whole
// or a piece at a time; the guarded file reader and its failures are in
// FileReading. No Qt and no display here.
#include <string>
#include <string_view>
#include <vector>

#include "FileReading.h"

// The lines of a text: each ends at LF or CR LF, which it does not keep; a CR
// not followed by LF is dropped; a Ctrl+Z at the start of a line ends the text.
// A line break at the very end gives no empty line after it.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// ReadFileBytes, then SplitTextLines. Throws InOutError.
std::vector<std::string> ReadTextLines(const std::string& programPath);

// The lines of a text joined by "\n", made from the text's bytes as they come in
// pieces: what each piece adds (a line break at the end is held back until
// more of the text follows it). All the pieces' outputs together are the
// lines of SplitTextLines joined by "\n", wherever the pieces are cut.
class TextLineJoiner {
 public:
  std::string Add(std::string_view bytes);
  // True once a Ctrl+Z has started a line: nothing after it belongs to the text.
  bool Ended() const { return ended_; }

 private:
  bool lineStart_ = true;
  bool breakHeld_ = false;
  bool ended_ = false;
};

// The about text file read a piece at a time as its lines joined by "\n", so a
// long one is never held whole. Throws InOutError, as ReadFileBytes.
class TextLineReader {
 public:
  explicit TextLineReader(const std::string& programPath);
  // The text that follows, from up to pieceBytes bytes of the file; "" may come
  // before the end (a piece of line breaks held back). Throws InOutError.
  std::string Next(std::size_t pieceBytes);
  bool AtEnd() const { return atEnd_; }

 private:
  RegularFileReader file_;
  TextLineJoiner joiner_;
  bool atEnd_ = false;
};
