#include "FileReading.h"

#include "ProgramPath.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Windows system error codes the messages and the errno mapping use.
constexpr int kTooManyOpenFiles = 4;
constexpr int kNotEnoughMemory = 8;
constexpr int kNotReady = 21;
constexpr int kReadFault = 30;
constexpr int kGeneralFailure = 31;
constexpr int kSharingViolation = 32;
constexpr int kInvalidParameter = 87;
constexpr int kFileNameTooLong = 206;
constexpr int kCannotResolveName = 1921;

const char* const kNotRegular = "não é um arquivo comum";

[[noreturn]] void Fail(int code, std::string reason) { throw InOutError(code, std::move(reason)); }

[[noreturn]] void FailTooLarge(std::uintmax_t maxBytes) {
  Fail(kErrorFileTooLarge, "o arquivo tem mais de " + std::to_string(maxBytes) + " bytes");
}

// Appends what one read gave, refusing a file that grows past the bound while it is read.
void Append(std::string& bytes, const char* buffer, std::size_t got, std::uintmax_t maxBytes) {
  if (bytes.size() + got > maxBytes) FailTooLarge(maxBytes);
  bytes.append(buffer, got);
}

#ifdef _WIN32

[[noreturn]] void FailFromLastError() {
  const int code = static_cast<int>(GetLastError());
  Fail(code, std::system_category().message(code));
}

std::string ReadAll(const std::string& path, std::uintmax_t maxBytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) FailFromLastError();
  struct Closer {
    HANDLE h;
    ~Closer() { CloseHandle(h); }
  } closer{file};
  // Only a file on disk: a pipe, a console or another device could block or never end.
  if (GetFileType(file) != FILE_TYPE_DISK) Fail(kErrorAccessDenied, kNotRegular);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) FailFromLastError();
  if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) FailTooLarge(maxBytes);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) FailFromLastError();
    if (got == 0) return bytes;
    Append(bytes, buffer, got, maxBytes);
  }
}

#else

[[noreturn]] void FailFromErrno(int error, const std::string& path) {
  std::error_code ignored;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  Fail(WindowsErrorFromErrno(error, std::filesystem::is_directory(folder, ignored)),
       std::generic_category().message(error));
}

std::string ReadAll(const std::string& path, std::uintmax_t maxBytes) {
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
  if (!S_ISREG(status.st_mode)) Fail(kErrorAccessDenied, kNotRegular);
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) FailTooLarge(maxBytes);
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
    Append(bytes, buffer, static_cast<std::size_t>(got), maxBytes);
  }
}

#endif

}  // namespace

InOutError::InOutError(int code, std::string reason)
    : std::runtime_error(InOutErrorMessage(code)), code_(code), reason_(std::move(reason)) {}

std::string InOutErrorMessage(int code) {
  switch (code) {
    case kErrorFileNotFound: return "File not found";
    case kErrorPathNotFound: return "Invalid filename";
    case kTooManyOpenFiles: return "Too many open files";
    case kErrorAccessDenied: return "File access denied";
    case kErrorFileTooLarge: return "File too large: more than 16 MB";
    default: return "I/O error " + std::to_string(code);
  }
}

int WindowsErrorFromErrno(int error, bool folderExists) {
  switch (error) {
    case ENOENT: return folderExists ? kErrorFileNotFound : kErrorPathNotFound;
    case ENOTDIR: return kErrorPathNotFound;  // a file where a folder of the path should be
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR: return kErrorAccessDenied;  // Windows refuses to open a folder as a file the same way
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

std::string ReadRegularFile(const std::string& path, std::uintmax_t maxBytes) { return ReadAll(path, maxBytes); }

std::string ReadFileBytes(const std::string& programPath) {
  return ReadRegularFile(systemPath(programPath), kMaxTextFileBytes);
}
