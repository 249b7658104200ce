#pragma once
// Reads a file from disk, whole or a piece at a time, guarded: only a regular
// file, opened so that a FIFO never blocks, never more than a bound; names the
// failures as Windows does. It decodes nothing and splits nothing. No Qt.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// The platform's input/output failure: a Windows system error code and the
// message the default handler shows for it, with the system's own reason.
class InOutError : public std::runtime_error {
 public:
  explicit InOutError(int code, std::string reason = {});
  int code() const { return code_; }
  // What the system said ("Too many levels of symbolic links"), or the
  // reader's own words for what it refused ("não é um arquivo comum").
  const std::string& reason() const { return reason_; }

 private:
  int code_;
  std::string reason_;
};

// The largest text file read: a bound far above any about text or document,
// so a runaway file cannot fill the memory or keep the screen loading.
constexpr std::uintmax_t kMaxTextFileBytes = 16u << 20;

// Windows system error codes of the failures a reading meets most.
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorPathNotFound = 3;
constexpr int kErrorAccessDenied = 5;
constexpr int kErrorFileTooLarge = 223;

// "File not found" (2), "Invalid filename" (3), "Too many open files" (4),
// "File access denied" (5), "File too large: more than 16 MB" (223),
// "I/O error N" for any other code.
std::string InOutErrorMessage(int code);

// What a failure to read a file was, in the user's words ("o arquivo tem mais de 16 MB"),
// for the program's own messages; the about screen shows the platform's message instead.
std::string ReadFailureInWords(const InOutError& error);

// The Windows error code a POSIX errno stands for when a file is opened or read.
// A missing file is 2, or 3 when its folder is missing as well.
int WindowsErrorFromErrno(int error, bool folderExists);

// A regular file opened as ReadRegularFile opens it, then read a piece at a
// time, so a long file need never be held whole. The bound holds for all the
// pieces together: a file that grows past it while it is read is refused.
class RegularFileReader {
 public:
  // Throws InOutError as ReadRegularFile does.
  RegularFileReader(const std::string& path, std::uintmax_t maxBytes);
  ~RegularFileReader();
  RegularFileReader(const RegularFileReader&) = delete;
  RegularFileReader& operator=(const RegularFileReader&) = delete;

  // The file's size on disk when it was opened.
  std::uintmax_t SizeWhenOpened() const { return size_; }
  // Up to maxBytes of what follows, "" at the end of the file. Throws InOutError.
  std::string Read(std::size_t maxBytes);

 private:
  std::string path_;
  std::intptr_t handle_;  // a file descriptor, or a Windows HANDLE
  std::uintmax_t size_ = 0;
  std::uintmax_t maxBytes_;
  std::uintmax_t read_ = 0;
};

// The whole file at a path in the system's form, opened for reading only and
// shared with other readers. Only a regular file is read (a link to one
// counts): a folder, FIFO or device is "File access denied", and it is opened
// so that a FIFO never blocks. A file above maxBytes, on disk or as it grows
// while it is read, is refused (223). Throws InOutError.
std::string ReadRegularFile(const std::string& path, std::uintmax_t maxBytes);

// ReadRegularFile with kMaxTextFileBytes, for a path in the program's form
// (".\Audio\..."). Throws InOutError.
std::string ReadFileBytes(const std::string& programPath);
