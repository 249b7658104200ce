#pragma once
// Reads the about screen's text file into its lines of Windows-1252 bytes; the
// guarded whole-file reader and its failures are in FileReading. No Qt and no
// display here.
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
