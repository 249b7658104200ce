// The about text file: its line rules, reading it from disk, and the messages
// of the failures to open or read it. Built for Windows too, where the reader
// takes its Windows branch; the cases that need POSIX files are left out there.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "AboutText.h"

namespace fs = std::filesystem;

namespace {
using Lines = std::vector<std::string>;
}  // namespace

// Checks the rules that turn the file's bytes into lines, then the reading from disk, then the
// error codes. One table of texts drives both the splitting of a whole text and the joiner that
// gets it in pieces, so the two must agree. The file tests work in a temporary folder made the
// current one, because the reader is given a relative path. That folder is shared by the whole
// process, so each test must put the old one back. Failures arrive as InOutError, and both its
// code and its message are compared.
struct SplitCase {
  const char* what;
  std::string bytes;
  Lines lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.what; }

class SplitTextLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextLinesTest, FollowsTheLineRules) { EXPECT_EQ(SplitTextLines(GetParam().bytes), GetParam().lines); }

// The cases have no name function, so GoogleTest numbers them and their names may contain spaces.
// In "um\n\r" the LF ends "um", and the CR then opens a line but is dropped from it, which leaves
// "". A Ctrl+Z ends the text only as the first character of a line; elsewhere it is kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitTextLinesTest,
    ::testing::Values(
        SplitCase{"three lines", "um\ndois\ntres\n", {"um", "dois", "tres"}},
        SplitCase{"no break after the last line", "um\ndois\ntres", {"um", "dois", "tres"}},
        SplitCase{"empty", "", {}},
        SplitCase{"one line break", "\n", {""}},
        SplitCase{"blank lines kept", "um\n\n\ndois\n\n", {"um", "", "", "dois", ""}},
        SplitCase{"CR LF", "um\r\ndois\r\n", {"um", "dois"}},
        SplitCase{"lone CRs dropped", "u\rm\r\rdois\r", {"umdois"}},
        SplitCase{"CR CR LF", "um\r\r\ndois", {"um", "dois"}},
        SplitCase{"LF CR", "um\n\rdois", {"um", "dois"}},
        SplitCase{"a lone CR after the last LF opens an empty line", "um\n\r", {"um", ""}},
        SplitCase{"Ctrl+Z at the start ends the text", "\x1Aum\ndois", {}},
        SplitCase{"Ctrl+Z at the start of a later line", "um\n\x1A" "dois\ntres", {"um"}},
        SplitCase{"Ctrl+Z after CR LF", "um\r\n\x1A\r\ndois", {"um"}},
        SplitCase{"Ctrl+Z inside a line is a character", "u\x1Am\ndois", {"u\x1Am", "dois"}},
        SplitCase{"Windows-1252 bytes pass unchanged", "Vers\xE3o\n\x80\xFF\x81", {"Vers\xE3o", "\x80\xFF\x81"}},
        SplitCase{"NUL is a character", std::string("a\0b\n", 4), {std::string("a\0b", 3)}}));

namespace {
// Puts a break between lines and none after the last: {"um", ""} gives "um\n". An empty list and a
// single empty line both give "", so only the test of the split lines tells those two apart.
std::string Joined(const Lines& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
  return text;
}
}  // namespace

// Read in pieces of any size, a text gives its lines joined, as read whole.
TEST_P(SplitTextLinesTest, PiecesOfAnySizeGiveTheLinesJoined) {
  const std::string& bytes = GetParam().bytes;
  // Pieces of 1 part every CR from its LF, while 64 is longer than any text of the table and gives
  // it in one piece.
  for (std::size_t size : {1u, 2u, 3u, 5u, 64u}) {
    TextLineJoiner joiner;
    std::string text;
    // The joiner has no closing call and the expected text has no final break, so it can give a
    // break only once another line begins. The last piece may be shorter, as substr stops at the
    // end.
    for (std::size_t at = 0; at < bytes.size(); at += size) text += joiner.Add(std::string_view(bytes).substr(at, size));
    EXPECT_EQ(text, Joined(GetParam().lines)) << "pieces of " << size;
  }
}

// A temporary working folder holding .\Audio\Comandos\Sobre; the test works in it.
class AboutFileTest : public ::testing::Test {
 protected:
  // Written the Windows way, with backslashes and relative to the current folder. It must name the
  // same file as file() below on every system.
  static constexpr const char* kPath = ".\\Audio\\Comandos\\Sobre\\sobre.txt";

  void SetUp() override {
    std::random_device seed;
    // The random number keeps runs of the tests from sharing a folder.
    root_ = fs::temp_directory_path() / ("vozinda-about-" + std::to_string(seed()));
    fs::create_directories(root_ / "Audio" / "Comandos" / "Sobre");
    // Must be noted before the switch below, as TearDown goes back to it.
    previous_ = fs::current_path();
    fs::current_path(root_);
  }
  void TearDown() override {
    // Leaves the folder before deleting it, since Windows does not remove a folder that is some
    // process's current one.
    fs::current_path(previous_);
    // Only the test's own file gets its permissions back, never what a link points to.
    if (fs::is_regular_file(fs::symlink_status(file(), ignored_)))
      fs::permissions(file(), fs::perms::owner_all, std::filesystem::perm_options::add, ignored_);
    // Removes a link itself and not its target. With the error code given, a failed removal does
    // not throw out of TearDown.
    fs::remove_all(root_, ignored_);
  }
  fs::path folder() const { return root_ / "Audio" / "Comandos" / "Sobre"; }
  fs::path file() const { return folder() / "sobre.txt"; }
  // Binary mode keeps Windows from turning each LF into CR LF. The stream is a temporary that
  // closes at the end of the statement, so the bytes are in the file before anything reads it.
  void Write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }

  // The code and message of the failure reading the file, or 0 and "" when it reads.
  static std::pair<int, std::string> Failure() {
    // The lines read are dropped, as only the failure matters here. An exception of another type
    // is not caught and fails the test.
    try {
      ReadTextLines(kPath);
    } catch (const InOutError& failure) {
      return {failure.code(), failure.what()};
    }
    return {0, ""};
  }

  fs::path root_;
  fs::path previous_;
  // Takes the errors of cleaning up, such as a file that the test never made.
  std::error_code ignored_;
};

TEST_F(AboutFileTest, ReadsTheLinesOfTheFileAtTheProgramsPath) {
  // Mixes both kinds of line break and puts a Ctrl+Z first on the fourth line, so " lixo" must not
  // appear.
  Write("um\r\ndois\ntres\r\n\x1A lixo\n");
  EXPECT_EQ(ReadTextLines(kPath), (Lines{"um", "dois", "tres"}));
}

TEST_F(AboutFileTest, AnEmptyFileHasNoLines) {
  Write("");
  EXPECT_EQ(ReadTextLines(kPath), Lines{});
}

TEST_F(AboutFileTest, LinesHaveNoLengthLimit) {
  std::string longLine;
  // Makes a line of 200000 times 8 characters, 1.6 million in all, still far below the size bound.
  for (int i = 0; i < 200000; ++i) longLine += "palavra ";
  Write("um\n" + longLine + "\r\nfim");
  EXPECT_EQ(ReadTextLines(kPath), (Lines{"um", longLine, "fim"}));
}

TEST_F(AboutFileTest, EachReadSeesTheFileAsItIsNow) {
  Write("um\n");
  EXPECT_EQ(ReadTextLines(kPath), Lines{"um"});
  Write("dois\n");
  EXPECT_EQ(ReadTextLines(kPath), Lines{"dois"});
}

// The reader that gives the text a piece at a time: the pieces hold the whole
// text, each from at most the bytes asked for; it stops at a Ctrl+Z that starts
// a line, without reading the rest of the file.
TEST_F(AboutFileTest, TheTextReadInPiecesIsTheWholeText) {
  std::string bytes;
  // Lines whose number divides by 3 end in LF and the others in CR LF, so the ends of pieces fall
  // at varying places around the breaks.
  for (int i = 0; i < 5000; ++i) bytes += "linha " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
  const std::string longLine(100000, 'x');
  const std::string whole = bytes + longLine + "\r\nfim\n";
  Write(whole);
  {  // closed before the file is written again: Windows lets no one write a file open for reading
    TextLineReader reader(kPath);
    std::string text;
    int pieces = 0;
    while (!reader.AtEnd()) {
      const std::string piece = reader.Next(4096);
      EXPECT_LE(piece.size(), 4096u);
      text += piece;
      ++pieces;
    }
    EXPECT_EQ(text, Joined(ReadTextLines(kPath)));
    // A piece comes from at most 4096 bytes, so the roughly 157000 bytes need at least 38 pieces.
    // Fewer would mean that some call read more than it was asked to.
    EXPECT_GE(static_cast<std::size_t>(pieces), whole.size() / 4096);
    // Asking again after the end is allowed and gives an empty piece.
    EXPECT_EQ(reader.Next(4096), "");
  }

  // About a million characters follow the Ctrl+Z. The first call gets only 4096 bytes, so AtEnd
  // being true right after it shows that the mark ended the text and not the end of the file.
  Write("um\n\x1A" + std::string(1 << 20, 'y'));
  TextLineReader ended(kPath);
  EXPECT_EQ(ended.Next(4096), "um");
  EXPECT_TRUE(ended.AtEnd());
}

TEST_F(AboutFileTest, TheReaderInPiecesRefusesWhatTheWholeReadRefuses) {
  // Does for the reader in pieces what Failure does for the whole read. The reader is made inside
  // the try, as opening the file can already fail.
  const auto failure = [] {
    try {
      TextLineReader reader(kPath);
      while (!reader.AtEnd()) reader.Next(4096);
    } catch (const InOutError& failure) {
      return std::make_pair(failure.code(), std::string(failure.what()));
    }
    return std::make_pair(0, std::string());
  };
  // No file has been written yet, so the first call meets an empty folder. Each later step puts
  // another obstacle at the same path.
  EXPECT_EQ(failure(), std::make_pair(2, std::string("File not found")));
  fs::create_directory(file());
  EXPECT_EQ(failure(), std::make_pair(5, std::string("File access denied")));
  // The folder has to go before Write can make a file of that name.
  fs::remove(file());
  Write("");
  fs::resize_file(file(), kMaxTextFileBytes + 1);
  EXPECT_EQ(failure(), std::make_pair(223, std::string("File too large: more than 16 MB")));
}

TEST_F(AboutFileTest, AMissingFileIsFileNotFound) {
  EXPECT_EQ(Failure(), std::make_pair(2, std::string("File not found")));
}

TEST_F(AboutFileTest, AMissingFolderIsInvalidFilename) {
  // The path now breaks off at a folder and not at its last name, which gives code 3 instead of 2.
  fs::remove_all(root_ / "Audio" / "Comandos");
  EXPECT_EQ(Failure(), std::make_pair(3, std::string("Invalid filename")));
}

TEST_F(AboutFileTest, AFileWhereAFolderShouldBeIsInvalidFilename) {
  fs::remove_all(folder());
  // Puts a regular file where the path needs a folder, so the failure comes from the middle of the
  // path.
  std::ofstream(folder()) << "x";
  EXPECT_EQ(Failure(), std::make_pair(3, std::string("Invalid filename")));
}

TEST_F(AboutFileTest, AFolderInTheFilesPlaceIsFileAccessDenied) {
  fs::create_directory(file());
  EXPECT_EQ(Failure(), std::make_pair(5, std::string("File access denied")));
}

TEST_F(AboutFileTest, AFileAtTheSizeBoundIsReadOneByteMoreIsRefused) {
  Write("");
  // The added bytes are zeros. A NUL is a character and no line break, so the file is one single
  // line as long as the bound, and the bound itself is still allowed.
  fs::resize_file(file(), kMaxTextFileBytes);
  const std::vector<std::string> lines = ReadTextLines(kPath);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), kMaxTextFileBytes);
  fs::resize_file(file(), kMaxTextFileBytes + 1);
  EXPECT_EQ(Failure(), std::make_pair(223, std::string("File too large: more than 16 MB")));
}

#ifndef _WIN32

TEST_F(AboutFileTest, AFileWithoutReadPermissionIsFileAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads files without read permission";
  Write("um\n");
  // TearDown gives the owner the permissions back before it deletes the folder.
  fs::permissions(file(), fs::perms::none);
  EXPECT_EQ(Failure(), std::make_pair(5, std::string("File access denied")));
}

// What stands at the file's path instead of a regular file; each is refused at
// once, never read: a FIFO would block the open, a device would never end.
struct NotAFileCase {
  const char* what;
  // A plain function pointer is enough, as the lambdas of the table capture nothing. They return
  // void, which ASSERT_EQ needs.
  void (*make)(const fs::path& file);
};
void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.what; }

class AboutNotAFileTest : public AboutFileTest, public ::testing::WithParamInterface<NotAFileCase> {};

TEST_P(AboutNotAFileTest, IsFileAccessDenied) {
  GetParam().make(file());
  EXPECT_EQ(Failure(), std::make_pair(5, std::string("File access denied")));
}

// Reading /dev/null would simply give an empty text, so that case shows that the kind of file is
// checked and not just the result of reading. The links show that the check looks at what a link
// leads to.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AboutNotAFileTest,
    ::testing::Values(
        NotAFileCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        NotAFileCase{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        NotAFileCase{"LinkToDevNull", [](const fs::path& f) { fs::create_symlink("/dev/null", f); }},
        NotAFileCase{"LinkToAFifo",
                     [](const fs::path& f) {
                       // The FIFO gets a name of its own beside the file, and only the link stands
                       // at the path that is read.
                       ASSERT_EQ(::mkfifo((f.string() + ".fifo").c_str(), 0600), 0);
                       fs::create_symlink(f.string() + ".fifo", f);
                     }}),
    [](const auto& info) { return std::string(info.param.what); });

// A file that says it is empty but gives more as it is read (as files of /proc
// do, or one that grows meanwhile) is refused once it passes the bound.
TEST(GuardedReadTest, AFileThatGrowsPastTheBoundWhileReadIsRefused) {
  const std::string whole = ReadRegularFile("/proc/self/status", kMaxTextFileBytes);
  // Makes sure the file really holds more than 16 bytes, or the bound below would never be passed.
  ASSERT_GT(whole.size(), 16u);
  try {
    ReadRegularFile("/proc/self/status", 16);
    ADD_FAILURE() << "read past the bound";
  } catch (const InOutError& failure) {
    EXPECT_EQ(failure.code(), 223);
  }
}

TEST(GuardedReadTest, AFileThatGrowsPastTheBoundWhileReadInPiecesIsRefused) {
  // Three pieces of 5 make 15 bytes and stay within the bound of 16, so the reader has to count
  // over all its reads to refuse the file.
  RegularFileReader file("/proc/self/status", 16);
  try {
    // The limit of 100 reads ends the loop even if the reader neither refuses the file nor reaches
    // its end.
    for (int i = 0; i < 100 && !file.Read(5).empty(); ++i) {
    }
    ADD_FAILURE() << "read past the bound";
  } catch (const InOutError& failure) {
    EXPECT_EQ(failure.code(), 223);
  }
}

TEST_F(AboutFileTest, AFifoIsRefusedByTheReaderInPiecesWithoutWaiting) {
  // Nothing opens the FIFO for writing, so a reader that waited for a writer would hang here
  // instead of failing.
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  try {
    TextLineReader reader(kPath);
    ADD_FAILURE() << "a FIFO was opened";
  } catch (const InOutError& failure) {
    EXPECT_EQ(failure.code(), 5);
  }
}

// Only the kind of the target counts: a link is followed, and refused just when it leads to
// something other than a regular file.
TEST_F(AboutFileTest, ALinkToARegularFileIsRead) {
  std::ofstream(folder() / "real.txt", std::ios::binary) << "um\ndois\n";
  fs::create_symlink(folder() / "real.txt", file());
  EXPECT_EQ(ReadTextLines(kPath), (Lines{"um", "dois"}));
}

#endif

// The flag for the folder is needed because ENOENT alone does not say whether the file or its
// folder is missing: it gives 2 with the folder there and 3 without it.
struct ErrnoCase {
  const char* what;
  int error;
  bool folderExists;
  int code;
  const char* message;
};

void PrintTo(const ErrnoCase& c, std::ostream* os) { *os << c.what; }

class ErrnoMappingTest : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoMappingTest, GivesTheWindowsCodeAndItsMessage) {
  const ErrnoCase& c = GetParam();
  // The mapping takes plain values, so errors that are hard to bring about with a real file can be
  // tested too. Its result goes straight into InOutError, which ties each code to its message.
  const int code = WindowsErrorFromErrno(c.error, c.folderExists);
  EXPECT_EQ(code, c.code) << "errno " << c.error;
  EXPECT_STREQ(InOutError(code).what(), c.message);
}

// Codes 2 to 5 have messages of their own, and the other codes of this table give "I/O error" with
// the number. Several errors share a code, as EACCES, EPERM and EISDIR all give 5.
INSTANTIATE_TEST_SUITE_P(
    Errors, ErrnoMappingTest,
    ::testing::Values(ErrnoCase{"ENOENT", ENOENT, true, 2, "File not found"},
                      ErrnoCase{"ENOENTWithoutFolder", ENOENT, false, 3, "Invalid filename"},
                      ErrnoCase{"ENOTDIR", ENOTDIR, true, 3, "Invalid filename"},
                      ErrnoCase{"EMFILE", EMFILE, true, 4, "Too many open files"},
                      ErrnoCase{"ENFILE", ENFILE, true, 4, "Too many open files"},
                      ErrnoCase{"EACCES", EACCES, true, 5, "File access denied"},
                      ErrnoCase{"EPERM", EPERM, true, 5, "File access denied"},
                      ErrnoCase{"EISDIR", EISDIR, true, 5, "File access denied"},
                      ErrnoCase{"EIO", EIO, true, 30, "I/O error 30"},
                      ErrnoCase{"EBUSY", EBUSY, true, 32, "I/O error 32"},
                      ErrnoCase{"ENAMETOOLONG", ENAMETOOLONG, true, 206, "I/O error 206"},
                      ErrnoCase{"ELOOP", ELOOP, true, 1921, "I/O error 1921"},
                      ErrnoCase{"EXDEV", EXDEV, true, 31, "I/O error 31"}),
    [](const auto& info) { return std::string(info.param.what); });
