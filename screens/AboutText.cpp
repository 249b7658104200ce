#include "AboutText.h"

#include "ProgramPath.h"

#include <cerrno>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Windows system error codes the messages and the errno mapping use.
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kNotEnoughMemory = 8;
constexpr int kNotReady = 21;
constexpr int kReadFault = 30;
constexpr int kGeneralFailure = 31;
constexpr int kSharingViolation = 32;
constexpr int kInvalidParameter = 87;
constexpr int kFileNameTooLong = 206;
constexpr int kFileTooLarge = 223;
constexpr int kCannotResolveName = 1921;

[[noreturn]] void Fail(int code) { throw InOutError(code); }

// Appends what one read gave, refusing a file that grows past the bound while it is read.
void Append(std::string& bytes, const char* buffer, std::size_t got) {
  if (bytes.size() + got > kMaxTextFileBytes) Fail(kFileTooLarge);
  bytes.append(buffer, got);
}

#ifdef _WIN32

std::string ReadAll(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail(static_cast<int>(GetLastError()));
  struct Closer {
    HANDLE h;
    ~Closer() { CloseHandle(h); }
  } closer{file};
  // Only a file on disk: a pipe, a console or another device could block or never end.
  if (GetFileType(file) != FILE_TYPE_DISK) Fail(kAccessDenied);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) Fail(static_cast<int>(GetLastError()));
  if (static_cast<unsigned long long>(size.QuadPart) > kMaxTextFileBytes) Fail(kFileTooLarge);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) Fail(static_cast<int>(GetLastError()));
    if (got == 0) return bytes;
    Append(bytes, buffer, got);
  }
}

#else

[[noreturn]] void FailFromErrno(int error, const std::string& path) {
  std::error_code ignored;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  Fail(WindowsErrorFromErrno(error, std::filesystem::is_directory(folder, ignored)));
}

std::string ReadAll(const std::string& programPath) {
  const std::string path = systemPath(programPath);
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer; a regular file ignores it.
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) FailFromErrno(errno, path);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat status;
  if (::fstat(fd, &status) != 0) FailFromErrno(errno, path);
  // Only a regular file: a folder, a FIFO or a device (such as a link to /dev/zero) is refused.
  if (!S_ISREG(status.st_mode)) Fail(kAccessDenied);
  if (static_cast<std::uintmax_t>(status.st_size) > kMaxTextFileBytes) Fail(kFileTooLarge);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      FailFromErrno(errno, path);
    }
    if (got == 0) return bytes;
    Append(bytes, buffer, static_cast<std::size_t>(got));
  }
}

#endif

}  // namespace

InOutError::InOutError(int code) : std::runtime_error(InOutErrorMessage(code)), code_(code) {}

std::string InOutErrorMessage(int code) {
  switch (code) {
    case kFileNotFound: return "File not found";
    case kPathNotFound: return "Invalid filename";
    case kTooManyOpenFiles: return "Too many open files";
    case kAccessDenied: return "File access denied";
    case kFileTooLarge: return "File too large: more than 16 MB";
    default: return "I/O error " + std::to_string(code);
  }
}

int WindowsErrorFromErrno(int error, bool folderExists) {
  switch (error) {
    case ENOENT: return folderExists ? kFileNotFound : kPathNotFound;
    case ENOTDIR: return kPathNotFound;  // a file where a folder of the path should be
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR: return kAccessDenied;  // Windows refuses to open a folder as a file the same way
    case ENOMEM: return kNotEnoughMemory;
    case ENXIO:
    case ENODEV: return kNotReady;
    case EIO: return kReadFault;
    case EBUSY:
    case ETXTBSY: return kSharingViolation;
    case EINVAL: return kInvalidParameter;
    case ENAMETOOLONG: return kFileNameTooLong;
    case ELOOP: return kCannotResolveName;
    default: return kGeneralFailure;
  }
}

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

std::string ReadFileBytes(const std::string& programPath) { return ReadAll(programPath); }

std::vector<std::string> ReadTextLines(const std::string& programPath) {
  return SplitTextLines(ReadFileBytes(programPath));
}
