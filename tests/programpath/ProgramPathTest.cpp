// Where the program finds its prompt library: the working folder first, then
// the installed data folder beside the program's bin/ folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ProgramPath.h"

namespace fs = std::filesystem;

namespace {

// Which folders of a scratch tree hold "Audio/Comandos", and which one the search should give.
struct LibraryCase {
  const char* what;
  bool inWorkingFolder;
  bool installed;      // in <tree>/share/vozinda, beside the program's <tree>/bin
  const char* expected;  // the folder found, under the tree; "" for none
};

void PrintTo(const LibraryCase& c, std::ostream* out) { *out << c.what; }

class PromptLibraryRootTest : public ::testing::TestWithParam<LibraryCase> {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("vozinda-library-") + test->test_suite_name() + "-" + test->name();
    for (char& c : name)
      if (c == '/') c = '_';
    tree_ = fs::temp_directory_path() / name;
    fs::remove_all(tree_);
    fs::create_directories(tree_ / "work");
    fs::create_directories(tree_ / "bin");
  }
  void TearDown() override { fs::remove_all(tree_); }
  fs::path tree_;
};

TEST_P(PromptLibraryRootTest, TakesTheWorkingFolderFirstThenTheInstalledOne) {
  const LibraryCase& c = GetParam();
  if (c.inWorkingFolder) fs::create_directories(tree_ / "work" / "Audio" / "Comandos");
  if (c.installed) fs::create_directories(tree_ / "share" / "vozinda" / "Audio" / "Comandos");
  const std::string expected = *c.expected ? (tree_ / c.expected).lexically_normal().string() : "";
  EXPECT_EQ(promptLibraryRoot((tree_ / "work").string(), (tree_ / "bin").string()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, PromptLibraryRootTest,
    ::testing::Values(LibraryCase{"working_folder", true, false, "work"},
                      LibraryCase{"installed", false, true, "share/vozinda"},
                      LibraryCase{"both_working_folder_first", true, true, "work"},
                      LibraryCase{"neither", false, false, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PromptLibraryRootTest, AFileNamedLikeTheLibraryIsNoLibrary) {
  fs::create_directories(tree_ / "work" / "Audio");
  std::ofstream(tree_ / "work" / "Audio" / "Comandos") << "not a folder";
  EXPECT_EQ(promptLibraryRoot((tree_ / "work").string(), (tree_ / "bin").string()), "");
}

}  // namespace
