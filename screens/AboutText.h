#pragma once
// Reads the about screen's text file into its lines of Windows-1252 bytes and
// names the failures of opening or reading it. No Qt and no display here.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The platform's input/output failure: a Windows system error code and the
// message the default handler shows for it.
class InOutError : public std::runtime_error {
 public:
  explicit InOutError(int code);
  int code() const { return code_; }

 private:
  int code_;
};

// The largest text file read: a bound far above any about text, so a runaway
// file cannot fill the memory or keep the screen loading.
constexpr std::uintmax_t kMaxTextFileBytes = 16u << 20;

// "File not found" (2), "Invalid filename" (3), "Too many open files" (4),
// "File access denied" (5), "File too large: more than 16 MB" (223),
// "I/O error N" for any other code.
std::string InOutErrorMessage(int code);

// The Windows error code a POSIX errno stands for when a file is opened or read.
// A missing file is 2, or 3 when its folder is missing as well.
int WindowsErrorFromErrno(int error, bool folderExists);

// The lines of a text: each ends at LF or CR LF, which it does not keep; a CR
// not followed by LF is dropped; a Ctrl+Z at the start of a line ends the text.
// A line break at the very end gives no empty line after it.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// The whole file as bytes, opened for reading only and shared with other
// readers. The path is in the program's form (".\Audio\..."). Only a regular
// file is read: a folder, FIFO or device is "File access denied", and it is
// opened so that a FIFO never blocks. A file above kMaxTextFileBytes is refused
// (223). Throws InOutError.
std::string ReadFileBytes(const std::string& programPath);

// ReadFileBytes, then SplitTextLines. Throws InOutError.
std::vector<std::string> ReadTextLines(const std::string& programPath);
