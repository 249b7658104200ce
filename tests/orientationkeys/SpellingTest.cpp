// Ctrl+S twice within a second in the editor: the letter-by-letter spelling
// that began ends, and the last word is spelled with a word for each letter,
// the letters without one by their recording; without an engine, all by recording.
#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit2.h"

namespace {

class Keys : public ScreenTest {
 public:
  using ScreenTest::Press;
  using ScreenTest::Type;
};

class PhoneticSpellingTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    main().HourNow = [] { return 9; };
    clock.At(20000, [] { Keys::Type('t'); });  // the editor holds "Digite Seu Texto Aqui..."
    clock.At(60000, [] { Texto->Close(); });
  }
  std::vector<std::pair<std::uint32_t, std::string>> EditorFrom(std::uint32_t from) const {
    std::vector<std::pair<std::uint32_t, std::string>> heard;
    for (const auto& play : media.plays())
      if (play.channel == Texto->MediaPlayer1.Channel() && play.start >= from) heard.emplace_back(play.start, play.file);
    return heard;
  }
  static void CtrlS() { Keys::Press(Qt::Key_S, Qt::ControlModifier); }
};

TEST_F(PhoneticSpellingTest, TwiceWithinASecondEndsTheSpellingAndSaysAWordForEachLetter) {
  engine.lengths["Alfa, Queijo, Uva, Ilha"] = 3000;
  clock.At(40000, [] { CtrlS(); });
  clock.At(40500, [] { CtrlS(); });
  StartProgram();
  const std::vector<std::pair<std::uint32_t, std::string>> expected = {
      {40000, "65.mp3"},                                           // "A", the first spelling begun
      {40500, "Alfa, Queijo, Uva, Ilha"},
      {43500, "46.mp3"}, {44500, "46.mp3"}, {45500, "46.mp3"}};   // the dots by their recording
  EXPECT_EQ(EditorFrom(40000), expected);
}

TEST_F(PhoneticSpellingTest, PressesASecondApartSpellLetterByLetterEachTime) {
  media.defaultLengthMs = 100;
  clock.At(40000, [] { CtrlS(); });
  clock.At(41000, [] { CtrlS(); });
  StartProgram();
  std::vector<std::string> heard;
  for (const auto& [at, file] : EditorFrom(40000)) heard.push_back(file);
  const std::vector<std::string> once = {"65.mp3", "81.mp3", "85.mp3", "73.mp3", "46.mp3", "46.mp3", "46.mp3"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(heard, twice);
  EXPECT_TRUE(engine.texts.empty());
}

TEST_F(PhoneticSpellingTest, WithoutAnEngineTheLettersAreSaidByTheirRecordings) {
  engine.missing = true;
  media.defaultLengthMs = 100;
  clock.At(40000, [] { CtrlS(); });
  clock.At(40050, [] { CtrlS(); });
  StartProgram();
  const std::vector<std::pair<std::uint32_t, std::string>> expected = {
      {40000, "65.mp3"}, {40050, "65.mp3"}, {40150, "81.mp3"}, {40250, "85.mp3"},
      {40350, "73.mp3"}, {40450, "46.mp3"}, {40550, "46.mp3"}, {40650, "46.mp3"}};
  EXPECT_EQ(EditorFrom(40000), expected);
  EXPECT_EQ(failureBoxes, 0);
}

}  // namespace
