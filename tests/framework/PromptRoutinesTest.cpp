// The prompt routines: waiting out the current prompt, cutting it off, the
// fall-back to the folder's error recording, and the wait itself.
#include <QTimer>

#include "MediaPlayer.h"
#include "PromptRoutines.h"
#include "ScreenTest.h"

// Drives prompts through one player on a simulated clock that reads 1000 when a test begins, and
// checks the recorded start and cut times. The tests share the fixture's media history, pump and
// audio folder, so a test that counts plays needs a history holding only its own.
class PromptRoutinesTest : public ScreenTest {
 protected:
  MediaPlayer player{media};
};

TEST_F(PromptRoutinesTest, EightPromptsPlayBackToBackWhileKeysAreHandled) {
  PromptRoutines prompts(PromptSettings::Texto, pump, speech);
  int keysHandled = 0;
  // All three moments fall inside waits: the eighth prompt starts at 8000, so the key at 7900 is
  // handled while the seventh still sounds.
  for (std::uint32_t t : {1500u, 4200u, 7900u}) clock.At(t, [&] { ++keysHandled; });
  for (int i = 0; i < 8; ++i) prompts.PlayPrompt(std::to_string(65 + i) + ".mp3", player);
  ASSERT_EQ(media.plays().size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(media.plays()[i].start, 1000 + 1000 * i);
    EXPECT_FALSE(media.plays()[i].cutAt);
  }
  EXPECT_EQ(keysHandled, 3);
}

TEST_F(PromptRoutinesTest, PlayPromptStartsAtOnceOnAClosedOrStoppedPlayer) {
  PromptRoutines prompts(PromptSettings::Texto, pump, speech);
  prompts.PlayPrompt("65.mp3", player);
  EXPECT_EQ(media.plays().back().start, 1000u);
  clock.At(5000, [] {});
  // The wait ends at 1000 + 4000 = 5000, well after the one-second prompt finished at 2000, so the
  // next one has nothing to wait out.
  pump.WaitPumping(4000);
  prompts.PlayPrompt("66.mp3", player);
  EXPECT_EQ(media.plays().back().start, 5000u);
}

TEST_F(PromptRoutinesTest, PlayPromptNowCutsOffWhatIsSounding) {
  PromptRoutines prompts(PromptSettings::Texto, pump, speech);
  prompts.PlayPrompt("65.mp3", player);
  clock.At(1300, [] {});
  pump.WaitPumping(300);
  prompts.PlayPromptNow("66.mp3", player);
  ASSERT_EQ(media.plays().size(), 2u);
  // Left alone, the first prompt would sound until 2000; the cut and the new start share the same
  // tick, 1300.
  EXPECT_EQ(media.plays()[0].cutAt, 1300u);
  EXPECT_EQ(media.plays()[1].start, 1300u);
}

TEST_F(PromptRoutinesTest, MissingPromptFallsBackWhereTheScreenHasAFallBack) {
  struct Case {
    const PromptSettings* settings;
    const char* folder;
    bool fallsBack;
  };
  for (const Case& c : {Case{&PromptSettings::Texto, "Texto", true},
                        Case{&PromptSettings::Calculadora, "Calculadora", true},
                        Case{&PromptSettings::Sobre, "Sobre", true}, Case{&PromptSettings::Main, "Main", false},
                        Case{&PromptSettings::Ajuda, "Ajuda", false}}) {
    PromptRoutines prompts(*c.settings, pump, speech);
    // The loop reuses one media object, so without this the size check would also count earlier
    // cases' plays.
    media.ClearHistory();
    if (c.fallsBack) {
      prompts.PlayPromptNow("nao existe.mp3", player);
      ASSERT_EQ(media.plays().size(), 1u) << c.folder;
      EXPECT_EQ(media.plays()[0].path, std::string(".\\Audio\\Comandos\\") + c.folder + "\\erro.mp3");
      // With the error recording gone too, the fall-back itself fails and the exception must reach
      // the caller.
      audio->Remove(c.folder, "erro.mp3");
      EXPECT_THROW(prompts.PlayPromptNow("nao existe.mp3", player), MediaError) << c.folder;
    } else {
      EXPECT_THROW(prompts.PlayPromptNow("nao existe.mp3", player), MediaError) << c.folder;
    }
    EXPECT_FALSE(player.IsOpen()) << "a failed open leaves the player closed";
  }
}

TEST_F(PromptRoutinesTest, AFolderIsNoFile) {
  PromptRoutines prompts(PromptSettings::Texto, pump, speech);
  // The path exists but is a directory, so a bare existence check would accept it.
  std::filesystem::create_directory(audio->PathOf("Texto", "pasta.mp3"));
  prompts.PlayPromptNow("pasta.mp3", player);
  EXPECT_EQ(media.plays().back().file, "erro.mp3");
}

TEST_F(PromptRoutinesTest, ReadAloudUpperCasesAndSkipsLineBreaksAndNul) {
  PromptRoutines prompts(PromptSettings::Calculadora, pump, speech);
  // The explicit length 6 keeps the NUL and the "-" after it; a plain literal would end at "b".
  prompts.ReadAloud(std::string("a\r\nb\0-", 6), player);
  EXPECT_EQ(media.AllFiles(), (std::vector<std::string>{"65.mp3", "66.mp3", "45.mp3"}));
}

TEST_F(PromptRoutinesTest, WaitPumpingDispatchesAtLeastOnceEvenForZero) {
  bool ran = false;
  // A zero timer fires only when events are dispatched, so it shows that the wait pumped even
  // though the clock stayed at 1000.
  QTimer::singleShot(0, [&] { ran = true; });
  pump.WaitPumping(0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(clock.Now(), 1000u);
}

TEST_F(PromptRoutinesTest, WaitPumpingSurvivesTheTickCounterWrapping) {
  clock.At(0xFFFFFF00u, [] {});
  pump.WaitPumping(0xFFFFFF00u - 1000);
  const std::uint32_t before = clock.Now();
  pump.WaitPumping(0x200);  // spans the wrap to 0x100
  // The 32-bit counter goes from 0xFFFFFF00 to 0x100, and the unsigned difference is still 0x200.
  // A wait that compared plain end times would see 0x100 as already past and return early.
  EXPECT_EQ(static_cast<std::uint32_t>(clock.Now() - before), 0x200u);
}
