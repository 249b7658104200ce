// The real speech engine on damaged library data (a copy of the installed data
// with one file cut short or overwritten, found through ESPEAK_DATA_PATH): the
// engine is proved in a child process, so the damage is a speech error, never a
// crash of this process; an intact copy speaks. A process of its own, so that
// no engine has set the library up here before.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "EspeakSpeechEngine.h"

namespace {

namespace fs = std::filesystem;

// The installed data folder, or empty.
fs::path InstalledData() {
  for (const char* folder : {"/usr/lib/x86_64-linux-gnu/espeak-ng-data", "/usr/lib/aarch64-linux-gnu/espeak-ng-data",
                             "/usr/share/espeak-ng-data", "/usr/lib/espeak-ng-data", "/usr/local/share/espeak-ng-data"})
    if (fs::exists(fs::path(folder) / "phontab")) return folder;
  return {};
}

enum class Damage { None, HalfPhontab, RandomPhontab, HalfPhondata, EmptyPhondata };

struct DataCase {
  const char* name;
  Damage damage;
  bool speaks;
};

void PrintTo(const DataCase& c, std::ostream* out) { *out << c.name; }

class SpeechDataTest : public ::testing::TestWithParam<DataCase> {
 protected:
  static void SetUpTestSuite() {
    const fs::path installed = InstalledData();
    if (installed.empty()) return;
    root_ = fs::temp_directory_path() / ("vozinda-speech-data-" + std::to_string(getpid()));
    fs::create_directories(root_);
    fs::copy(installed, root_ / "espeak-ng-data", fs::copy_options::recursive);
    setenv("ESPEAK_DATA_PATH", root_.c_str(), 1);
  }
  static void TearDownTestSuite() {
    if (!root_.empty()) fs::remove_all(root_);
  }
  void SetUp() override {
    if (root_.empty()) GTEST_SKIP() << "no installed speech data to copy";
  }

  static void Damage(Damage damage) {
    const fs::path data = root_ / "espeak-ng-data";
    const auto cutToHalf = [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); };
    switch (damage) {
      case Damage::None: break;
      case Damage::HalfPhontab: cutToHalf(data / "phontab"); break;
      case Damage::HalfPhondata: cutToHalf(data / "phondata"); break;
      case Damage::EmptyPhondata: fs::resize_file(data / "phondata", 0); break;
      case Damage::RandomPhontab: {
        std::mt19937 random(7);
        std::ofstream out(data / "phontab", std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>(random()));
        break;
      }
    }
  }
  // Puts back the file a case damaged.
  static void Repair() {
    for (const char* name : {"phontab", "phondata"})
      fs::copy_file(InstalledData() / name, root_ / "espeak-ng-data" / name, fs::copy_options::overwrite_existing);
  }

  static inline fs::path root_;
};

TEST_P(SpeechDataTest, DamagedDataIsASpeechErrorAndIntactDataSpeaks) {
  Damage(GetParam().damage);
  EspeakSpeechEngine engine;
  if (GetParam().speaks) {
    EXPECT_GT(engine.Synthesize("quarenta e dois", 1.0).samples.size(), 1000u);
  } else {
    EXPECT_THROW(engine.Synthesize("quarenta e dois", 1.0), SpeechError);
    EXPECT_THROW(engine.Synthesize("casa", 1.0), SpeechError) << "and stays so";
  }
  Repair();
}

// The damaged cases first: an engine that passes its proof sets the library up in this process.
INSTANTIATE_TEST_SUITE_P(
    Files, SpeechDataTest,
    ::testing::Values(DataCase{"HalfPhontab", Damage::HalfPhontab, false},
                      DataCase{"RandomPhontab", Damage::RandomPhontab, false},
                      DataCase{"HalfPhondata", Damage::HalfPhondata, false},
                      DataCase{"EmptyPhondata", Damage::EmptyPhondata, false},
                      DataCase{"Intact", Damage::None, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
