// Every recording of the generated library decodes with the program's own media
// device, and lasts about as long as its text takes to say.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PromptTable.h"
#include "SdlMediaDevice.h"

namespace fs = std::filesystem;
using prompttable::Kind;

namespace {

struct Range {
  std::uint32_t shortest, longest;
};

// What a recording may last: speech about 25 to 150 ms a character (the names of
// single letters come out near 300 ms), the sounds about what they are made to be.
Range Plausible(const prompttable::Entry& e) {
  switch (e.kind) {
    case Kind::ErrorSound: return {200, 1000};
    case Kind::Silence: return {450, 600};
    default: break;
  }
  auto chars = static_cast<std::uint32_t>(e.text.size());
  return {std::max<std::uint32_t>(150, 25 * chars), 1000 + 150 * chars};
}

bool IsSound(const std::string& file) {
  return file.size() > 4 && (file.ends_with(".mp3") || file.ends_with(".wav"));
}

TEST(LibrarySound, EveryRecordingDecodesWithAPlausibleLength) {
  // The screens open ".\Audio\Comandos\<folder>\<file>" from the folder holding Audio.
  const fs::path previous = fs::current_path();
  fs::current_path(fs::path(VOZINDA_LIBRARY_DIR).parent_path().parent_path());
  {
    SdlMediaDevice device(0);  // no cache: each file is decoded anew and then let go
    const int channel = device.createChannel();
    int checked = 0;
    for (const auto& entry : prompttable::LoadLibrary(VOZINDA_TABLE_DIR)) {
      if (!IsSound(entry.file)) continue;
      const std::string path = ".\\Audio\\Comandos\\" + entry.folder + "\\" + entry.file;
      SCOPED_TRACE(path);
      try {
        device.open(channel, path);
      } catch (const MediaError& e) {
        ADD_FAILURE() << e.what();
        continue;
      }
      const Range range = Plausible(entry);
      const std::uint32_t length = device.lengthMs(channel);
      EXPECT_GE(length, range.shortest) << "\"" << entry.text << "\"";
      EXPECT_LE(length, range.longest) << "\"" << entry.text << "\"";
      device.close(channel);
      ++checked;
    }
    EXPECT_GT(checked, 500);
  }
  fs::current_path(previous);
}

}  // namespace
