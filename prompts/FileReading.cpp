/*
 * Reads a regular file under a byte bound and turns each failure into an InOutError carrying a
 * Windows error code. ReadFileBytes converts the path and hands it to ReadRegularFile, which
 * builds a RegularFileReader and appends its pieces until one comes back empty. The reader's
 * constructor opens the file first, then checks its kind and its size through the open handle.
 * Read keeps a running total, so the bound also covers growth after opening. The Windows and POSIX
 * halves differ in their system calls; errno values pass through WindowsErrorFromErrno, so callers
 * see one set of codes.
 */
#include "FileReading.h"

#include "ProgramPath.h"

#include <algorithm>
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

// ReadFailureInWords compares an error's reason with this text to tell this refusal from a denied
// access, as both carry code 5.
const char* const kNotRegular = "não é um arquivo comum";

[[noreturn]] void Fail(int code, std::string reason) { throw InOutError(code, std::move(reason)); }

[[noreturn]] void FailTooLarge(std::uintmax_t maxBytes) {
  Fail(kErrorFileTooLarge, "o arquivo tem mais de " + std::to_string(maxBytes) + " bytes");
}

#ifdef _WIN32

// GetLastError comes first, since a later system call could overwrite the code.
[[noreturn]] void FailFromLastError() {
  const int code = static_cast<int>(GetLastError());
  Fail(code, std::system_category().message(code));
}

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

#else

// The error arrives by value, so the folder lookup cannot disturb it. A bare name such as "a.txt"
// has an empty parent and is looked up in "."; a lookup that itself fails counts as a missing
// folder.
[[noreturn]] void FailFromErrno(int error, const std::string& path) {
  std::error_code ignored;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  Fail(WindowsErrorFromErrno(error, std::filesystem::is_directory(folder, ignored)),
       std::generic_category().message(error));
}

#endif

}  // namespace

#ifdef _WIN32

RegularFileReader::RegularFileReader(const std::string& path, std::uintmax_t maxBytes)
    : path_(path), maxBytes_(maxBytes) {
  // Sharing reads only makes the open fail while another program holds the file open for writing.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) FailFromLastError();
  handle_ = reinterpret_cast<std::intptr_t>(file);
  // A constructor that throws never gets its destructor run, so this guard closes the handle on
  // the refusals below.
  struct Closer {  // until the file is known to be one that is read
    HANDLE h;
    ~Closer() {
      if (h) CloseHandle(h);
    }
  } closer{file};
  // Only a file on disk: a pipe, a console or another device could block or never end.
  if (GetFileType(file) != FILE_TYPE_DISK) Fail(kErrorAccessDenied, kNotRegular);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) FailFromLastError();
  size_ = static_cast<std::uintmax_t>(size.QuadPart);
  if (size_ > maxBytes) FailTooLarge(maxBytes);
  // Disarms the guard: from here the reader's destructor closes the handle.
  closer.h = nullptr;
}

RegularFileReader::~RegularFileReader() { CloseHandle(AsHandle(handle_)); }

std::string RegularFileReader::Read(std::size_t maxBytes) {
  std::string bytes(maxBytes, '\0');
  std::size_t got = 0;
  while (got < maxBytes) {
    DWORD part = 0;
    // Asking for at most 1 MiB at a time keeps the count within a DWORD, whatever maxBytes is.
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(maxBytes - got, 1u << 20));
    if (!ReadFile(AsHandle(handle_), bytes.data() + got, ask, &part, nullptr)) FailFromLastError();
    if (part == 0) break;
    got += part;
  }
  bytes.resize(got);
  read_ += got;
  if (read_ > maxBytes_) FailTooLarge(maxBytes_);
  return bytes;
}

#else

RegularFileReader::RegularFileReader(const std::string& path, std::uintmax_t maxBytes)
    : path_(path), maxBytes_(maxBytes) {
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer; a regular file ignores it.
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) FailFromErrno(errno, path);
  handle_ = fd;
  struct Closer {  // until the file is known to be one that is read
    int fd;
    ~Closer() {
      if (fd >= 0) ::close(fd);
    }
  } closer{fd};
  struct stat status;
  // Asks about the open descriptor, not the path, so the answer concerns the very file that will
  // be read.
  if (::fstat(fd, &status) != 0) FailFromErrno(errno, path);
  // Only a regular file: a folder, a FIFO or a device (such as a link to /dev/zero) is refused.
  if (!S_ISREG(status.st_mode)) Fail(kErrorAccessDenied, kNotRegular);
  size_ = static_cast<std::uintmax_t>(status.st_size);
  if (size_ > maxBytes) FailTooLarge(maxBytes);
  closer.fd = -1;
}

RegularFileReader::~RegularFileReader() { ::close(static_cast<int>(handle_)); }

// Loops because one read may return less than asked; a result shorter than maxBytes therefore
// means the end was reached.
std::string RegularFileReader::Read(std::size_t maxBytes) {
  std::string bytes(maxBytes, '\0');
  std::size_t got = 0;
  while (got < maxBytes) {
    const ssize_t part = ::read(static_cast<int>(handle_), bytes.data() + got, maxBytes - got);
    if (part < 0) {
      // An interrupted read transferred nothing, so repeating it from the same offset loses no
      // bytes.
      if (errno == EINTR) continue;
      FailFromErrno(errno, path_);
    }
    if (part == 0) break;
    got += static_cast<std::size_t>(part);
  }
  bytes.resize(got);
  read_ += got;
  // Checked after the piece is read: with a bound of 100 and pieces of 64, totals of 64 and 100
  // pass, while 128 throws and that piece is dropped.
  if (read_ > maxBytes_) FailTooLarge(maxBytes_);
  return bytes;
}

#endif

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

std::string ReadFailureInWords(const InOutError& error) {
  switch (error.code()) {
    case kErrorFileNotFound:
    case kErrorPathNotFound: return "o arquivo não existe";
    case kTooManyOpenFiles: return "há arquivos abertos demais";
    case kErrorAccessDenied: return error.reason() == kNotRegular ? kNotRegular : "o acesso foi negado";
    case kErrorFileTooLarge: return "o arquivo tem mais de 16 MB";
    default: return "erro de leitura " + std::to_string(error.code());
  }
}

// Only ENOENT depends on folderExists: "docs/a.txt" gives 2 when docs exists and 3 when it does
// not. Unlisted errors become 31.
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

std::string ReadRegularFile(const std::string& path, std::uintmax_t maxBytes) {
  RegularFileReader file(path, maxBytes);
  std::string bytes;
  // The constructor has already refused sizes above maxBytes, so this reservation stays within the
  // bound. It is only a hint: the loop reads to the real end.
  bytes.reserve(static_cast<std::size_t>(file.SizeWhenOpened()));
  for (;;) {
    // A file of 70000 bytes comes as 65536, then 4464, then an empty piece that ends the loop.
    const std::string piece = file.Read(65536);
    if (piece.empty()) return bytes;
    bytes += piece;
  }
}

std::string ReadFileBytes(const std::string& programPath) {
  return ReadRegularFile(systemPath(programPath), kMaxTextFileBytes);
}
