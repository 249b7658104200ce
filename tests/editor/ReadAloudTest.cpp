// Reading a text aloud on the editor's prompt routines: one recording after
// the other, upper-cased, with NUL, CR and LF skipped without a pause.
#include "EditorFixture.h"

// Reads short texts through the prompt routines on the simulated player and compares the
// recordings started, and when, with what each character should give.
class ReadAloudTest : public EditorTest {};

TEST_F(ReadAloudTest, ReadsEachCharacterUpperCasedBackToBackSkippingNulCrAndLf) {
  MediaPlayer player(media);
  PromptRoutines prompts(PromptSettings::Texto, pump, speech);
  media.SetLength("66.mp3", 300);
  // The length is given because the text holds a NUL, and the literal is split so that \0 does not
  // swallow the 7. \xE9 stays 233: it is not upper-cased.
  prompts.ReadAloud(std::string("b\r\nA\0" "7 .\xE9\n\x08", 11), player);
  const auto& plays = media.plays();
  std::vector<std::string> files;
  std::vector<std::uint32_t> starts;
  for (const auto& play : plays) {
    files.push_back(play.file);
    starts.push_back(play.start);
    EXPECT_FALSE(play.cutAt) << play.file;
  }
  EXPECT_EQ(files, (std::vector<std::string>{"66.mp3", "65.mp3", "55.mp3", "32.mp3", "46.mp3", "233.mp3", "8.mp3"}));
  // The first recording lasts 300, the others 1000, so the skipped characters leave no gap.
  EXPECT_EQ(starts, (std::vector<std::uint32_t>{1000, 1300, 2300, 3300, 4300, 5300, 6300}));
}

TEST_F(ReadAloudTest, WaitsForThePromptAlreadySoundingAndFallsBackToTheErrorRecording) {
  MediaPlayer player(media);
  PromptRoutines prompts(PromptSettings::Texto, pump, speech);
  audio->Remove("Texto", "90.mp3");
  prompts.PlayPromptNow("Soletrar.mp3", player);
  prompts.ReadAloud("az", player);
  EXPECT_EQ(FilesOf(player), (std::vector<std::string>{"Soletrar.mp3", "65.mp3", "erro.mp3"}));
  // The prompt sounds from 1000 to 2000, and the reading follows it.
  EXPECT_EQ(media.plays()[1].start, 2000u);
}

TEST_F(ReadAloudTest, ATextOfOnlyLineBreaksSaysNothing) {
  MediaPlayer player(media);
  PromptRoutines prompts(PromptSettings::Texto, pump, speech);
  prompts.ReadAloud(std::string("\r\n\0\n", 4), player);
  EXPECT_TRUE(media.plays().empty());
  EXPECT_EQ(clock.Now(), 1000u);
}
