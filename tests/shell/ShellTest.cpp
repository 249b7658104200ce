// Key-to-character mapping, shortcut values, Windows-1252, the screen-saver
// predicate and the program-wide keys.
#include <gtest/gtest.h>

#include <vector>

#include "Cp1252.h"
#include "DeadKeys.h"
#include "ScreenSaverCommand.h"
#include "ProgramKeys.h"
#include "WindowsKeys.h"

using namespace winkeys;

// The key's fields run in the order code, Shift, Ctrl, Alt, then the character the keyboard layout
// gives, with 0 for no character. An empty expected value means the key types nothing, which
// differs from 0: Ctrl+Shift+2 must really deliver a character of value 0.
struct CharCase {
  const char* what;
  KeyStroke key;
  std::optional<std::uint8_t> expected;
};

// GoogleTest finds this by the argument's type and prints the case's name in failure messages
// instead of the raw bytes of the struct, so it has to stay in the same namespace as CharCase.
void PrintTo(const CharCase& c, std::ostream* out) { *out << c.what; }

class WindowsCharTest : public ::testing::TestWithParam<CharCase> {};

// Comparing optionals checks two things at once: whether a character comes at all, and which byte
// it is. A key that wrongly types code 0 therefore fails against an expected std::nullopt.
TEST_P(WindowsCharTest, GivesTheCharacterAWindowsProgramReceives) {
  EXPECT_EQ(windowsCharFor(GetParam().key), GetParam().expected) << GetParam().what;
}

// Letters with Ctrl give their place in the alphabet: 'Z' is 90, and 90 - 64 = 26. The Ctrl+C row
// carries character 0, so its 3 can only come from the key code. A character without a
// Windows-1252 byte becomes 63, a question mark. Without a name generator the cases are numbered
// by position, so a row added in the middle renumbers the later test names.
INSTANTIATE_TEST_SUITE_P(
    Keys, WindowsCharTest,
    ::testing::Values(
        CharCase{"a", {'A', false, false, false, U'a'}, 'a'},
        CharCase{"Shift+a", {'A', true, false, false, U'A'}, 'A'},
        CharCase{"Caps Lock a", {'A', false, false, false, U'A'}, 'A'},
        CharCase{"Ctrl+A", {'A', false, true, false, U'a'}, 1},
        CharCase{"Ctrl+C from a real keyboard", {'C', false, true, false, 0}, 3},
        CharCase{"Ctrl+Shift+Z", {'Z', true, true, false, U'Z'}, 26},
        CharCase{"Backspace", {VK_BACK, false, false, false, 0}, 8},
        CharCase{"Tab", {VK_TAB, false, false, false, 0}, 9},
        CharCase{"Enter", {VK_RETURN, false, false, false, 0}, 13},
        CharCase{"Ctrl+Enter", {VK_RETURN, false, true, false, 0}, 10},
        CharCase{"Esc", {VK_ESCAPE, false, false, false, 0}, 27},
        CharCase{"space", {VK_SPACE, false, false, false, U' '}, 32},
        CharCase{"é", {0, false, false, false, U'é'}, 233},
        CharCase{"euro sign", {0, false, false, false, U'€'}, 0x80},
        CharCase{"outside Windows-1252", {0, false, false, false, U'ő'}, 63},
        CharCase{"Alt+F", {'F', false, false, true, U'f'}, std::nullopt},
        CharCase{"AltGr (Ctrl+Alt) typing @", {'2', false, true, true, U'@'}, '@'},
        CharCase{"left arrow", {VK_LEFT, false, false, false, 0}, std::nullopt},
        CharCase{"F1", {VK_F1, false, false, false, 0}, std::nullopt},
        CharCase{"Ctrl+1", {'1', false, true, false, U'1'}, std::nullopt},
        CharCase{"undefined code U+0081", {0, false, false, false, U'\u0081'}, 63},
        // The Ctrl columns of the US keyboard table.
        CharCase{"Ctrl+Space types a space", {VK_SPACE, false, true, false, 0}, 32},
        CharCase{"Ctrl+Shift+2 (Ctrl+@)", {'2', true, true, false, U'@'}, 0},
        CharCase{"Ctrl+2", {'2', false, true, false, U'2'}, std::nullopt},
        CharCase{"Ctrl+Shift+6 (Ctrl+^)", {'6', true, true, false, U'^'}, 30},
        CharCase{"Ctrl+Shift+minus (Ctrl+_)", {VK_OEM_MINUS, true, true, false, U'_'}, 31},
        CharCase{"Ctrl+minus", {VK_OEM_MINUS, false, true, false, U'-'}, std::nullopt},
        CharCase{"Ctrl+[", {VK_OEM_4, false, true, false, U'['}, 27},
        CharCase{"Ctrl+Shift+[", {VK_OEM_4, true, true, false, U'{'}, std::nullopt},
        CharCase{"Ctrl+\\", {VK_OEM_5, false, true, false, U'\\'}, 28},
        CharCase{"Ctrl+]", {VK_OEM_6, false, true, false, U']'}, 29},
        CharCase{"Ctrl+Shift+Enter", {VK_RETURN, true, true, false, 0}, std::nullopt},
        CharCase{"Ctrl+Backspace", {VK_BACK, false, true, false, 0}, 127},
        CharCase{"Ctrl+Shift+Backspace", {VK_BACK, true, true, false, 0}, std::nullopt},
        CharCase{"Ctrl+Esc", {VK_ESCAPE, false, true, false, 0}, 27},
        CharCase{"Ctrl+Tab", {VK_TAB, false, true, false, 0}, std::nullopt}));

// An accent key is held back until the next key decides: a letter it combines with gives one
// composed byte, a space gives the accent by itself, and anything else gives the accent followed
// by that key's own byte.
TEST(DeadKeysTest, ComposeAsAWindowsKeyboardDoes) {
  struct Case {
    const char* what;
    std::vector<std::optional<Accent>> keys;  // an accent key, or nothing for the next character
    // Must hold exactly one entry for each std::nullopt in keys, because the loop takes them by a
    // running index without checking the size.
    std::vector<std::uint8_t> characters;     // the characters keys without an accent type, in order
    // The Windows-1252 bytes of the whole sequence joined together, so a row does not tell which
    // key press delivered which byte.
    std::vector<std::uint8_t> typed;
  };
  const Case cases[] = {
      {"´ e", {Accent::Acute, std::nullopt}, {'e'}, {0xE9}},
      {"´ E", {Accent::Acute, std::nullopt}, {'E'}, {0xC9}},
      {"` a", {Accent::Grave, std::nullopt}, {'a'}, {0xE0}},
      {"^ o", {Accent::Circumflex, std::nullopt}, {'o'}, {0xF4}},
      {"~ a", {Accent::Tilde, std::nullopt}, {'a'}, {0xE3}},
      {"~ N", {Accent::Tilde, std::nullopt}, {'N'}, {0xD1}},
      {"¨ u", {Accent::Diaeresis, std::nullopt}, {'u'}, {0xFC}},
      {"¨ Y", {Accent::Diaeresis, std::nullopt}, {'Y'}, {0x9F}},
      {"¸ c", {Accent::Cedilla, std::nullopt}, {'c'}, {0xE7}},
      {"ˇ s", {Accent::Caron, std::nullopt}, {'s'}, {0x9A}},
      {"° a", {Accent::Ring, std::nullopt}, {'a'}, {0xE5}},
      {"´ space", {Accent::Acute, std::nullopt}, {' '}, {0xB4}},
      {"¨ space", {Accent::Diaeresis, std::nullopt}, {' '}, {0xA8}},
      {"~ space", {Accent::Tilde, std::nullopt}, {' '}, {'~'}},
      {"ˇ space has no Windows-1252 accent", {Accent::Caron, std::nullopt}, {' '}, {'?'}},
      {"´ x gives both", {Accent::Acute, std::nullopt}, {'x'}, {0xB4, 'x'}},
      {"~ e gives both", {Accent::Tilde, std::nullopt}, {'e'}, {'~', 'e'}},
      {"´ Backspace gives both", {Accent::Acute, std::nullopt}, {8}, {0xB4, 8}},
      {"´ ´ gives two accents", {Accent::Acute, Accent::Acute}, {}, {0xB4, 0xB4}},
      {"´ ~ gives both accents", {Accent::Acute, Accent::Tilde}, {}, {0xB4, '~'}},
      {"´ alone types nothing", {Accent::Acute}, {}, {}},
      {"only the next character is composed", {Accent::Acute, std::nullopt, std::nullopt}, {'e', 'e'}, {0xE9, 'e'}},
  };
  for (const Case& c : cases) {
    // A fresh object for each row matters, since the row with an accent alone ends with that
    // accent still pending and it would otherwise combine with the next row's first character.
    DeadKeys keyboard;
    std::vector<std::uint8_t> typed;
    std::size_t next = 0;
    for (const auto& key : c.keys) {
      // The index moves on only when the key is a character. For "´ ´" it stays at 0 and the empty
      // characters list is never read.
      const auto out = key ? keyboard.AccentKey(*key) : keyboard.CharacterKey(c.characters[next++]);
      typed.insert(typed.end(), out.begin(), out.end());
    }
    EXPECT_EQ(typed, c.typed) << c.what;
  }
}

// The modifiers add fixed bits to the key code: Shift 0x2000, Ctrl 0x4000, Alt 0x8000. Ctrl+N is
// 78 + 16384 = 16462, and Alt+R is 82 + 32768 = 32850.
TEST(ShortcutValueTest, AddsModifierBitsToTheKeyCode) {
  EXPECT_EQ(shortcutValue({'L', false, false, false, 0}), 76);
  EXPECT_EQ(shortcutValue({'N', false, true, false, 0}), 16462);
  EXPECT_EQ(shortcutValue({'R', false, false, true, 0}), 32850);
  EXPECT_EQ(shortcutValue({'L', true, false, false, 0}), 76 + 0x2000);
}

// Undefined codes have to come back unchanged too, so the round trip is checked for every byte
// before isDefined is asked about it.
TEST(Cp1252Test, EveryByteSurvivesARoundTrip) {
  int defined = 0;
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would never
  // end.
  for (int byte = 0; byte < 256; ++byte) {
    const auto code = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(cp1252::fromUnicode(cp1252::toUnicode(code)), code);
    defined += cp1252::isDefined(code);
  }
  // Five of the 256 codes have no character in Windows-1252, 0x81 among them, which leaves 251.
  // The sum works because each bool adds 0 or 1.
  EXPECT_EQ(defined, 251);
}

TEST(Cp1252Test, ConvertsTextsAtTheEdges) {
  // Sequences of two and three bytes each shrink to one: C3 A7 becomes E7, and the euro sign's E2
  // 82 AC becomes 80.
  EXPECT_EQ(cp1252::fromUtf8("Opera\xC3\xA7\xC3\xA3o \xE2\x82\xAC"), "Opera\xE7\xE3o \x80");
  EXPECT_EQ(cp1252::toUtf8("Divis\xE3o"), "Divis\xC3\xA3o");
  EXPECT_EQ(cp1252::fromUtf8("\xE2\x9C\x93"), "?");       // a check mark has no byte
  // The literal is split in two because b is also a hexadecimal digit: written together, the
  // escape would take it in and no longer mean the byte FF followed by a letter.
  EXPECT_EQ(cp1252::fromUtf8("a\xFF" "b"), "a?b");         // broken UTF-8 loses only that byte
}

// Both numbers must match in full. 0xF141 differs only in its lowest bit and 0x1F140 only above
// the low 16 bits, so masking or shortening wParam before the comparison would break these rows.
TEST(ScreenSaverCommandTest, OnlyTheWholeScreenSaveCommandIsDropped) {
  struct Case {
    std::uint32_t message;
    std::uint64_t wParam;
    bool dropped;
  };
  for (const Case& c : {Case{0x0112, 0xF140, true}, Case{0x0112, 0xF141, false}, Case{0x0112, 0xF010, false},
                        Case{0x0112, 0xF060, false}, Case{0x0112, 0xF120, false}, Case{0x0111, 0xF140, false},
                        Case{0x0112, 0x1F140, false}})
    EXPECT_EQ(isScreenSaverCommand(c.message, c.wParam), c.dropped) << std::hex << c.message << " " << c.wParam;
}

// Function keys are counted from VK_F1, so VK_F1 + 1 is F2 and VK_F1 + 11 is F12. Fields left out
// of a KeyStroke mean no modifier, and those given follow the order Shift, Ctrl, Alt.
TEST(ProgramKeysTest, BareFunctionKeysAreProgramCommands) {
  using winkeys::KeyStroke;
  EXPECT_EQ(ProgramCommandForKey(KeyStroke{winkeys::VK_F1 + 1}), ProgramCommand::ReadAll);
  EXPECT_EQ(ProgramCommandForKey(KeyStroke{winkeys::VK_F1 + 5}), ProgramCommand::Faster);
  EXPECT_EQ(ProgramCommandForKey(KeyStroke{winkeys::VK_F1 + 7}), ProgramCommand::Louder);
  EXPECT_EQ(ProgramCommandForKey(KeyStroke{winkeys::VK_F1}), ProgramCommand::KeyHelp);
  EXPECT_EQ(ProgramCommandForKey(KeyStroke{winkeys::VK_F1 + 8}), ProgramCommand::Repeat);
  EXPECT_EQ(ProgramCommandForKey(KeyStroke{winkeys::VK_F1 + 9}), ProgramCommand::MenuBar);
  EXPECT_EQ(ProgramCommandForKey(KeyStroke{winkeys::VK_F1 + 9, true}), ProgramCommand::FieldMenu);  // Shift+F10
  EXPECT_FALSE(ProgramCommandForKey(KeyStroke{winkeys::VK_F1 + 9, true, false, true}));                // Shift+Alt+F10
  EXPECT_EQ(ProgramCommandForKey(KeyStroke{winkeys::VK_F1 + 10}), ProgramCommand::WhereAmI);
  EXPECT_EQ(ProgramCommandForKey(KeyStroke{winkeys::VK_F1 + 11}), ProgramCommand::Time);
  EXPECT_FALSE(ProgramCommandForKey(KeyStroke{winkeys::VK_F1 + 11, false, true}));  // Ctrl+F12
  // Shift+F6 is no command although F6 alone is: among the keys tested here, only F10 has a
  // meaning of its own with Shift.
  EXPECT_FALSE(ProgramCommandForKey(KeyStroke{winkeys::VK_F1 + 5, true}));
  EXPECT_FALSE(ProgramCommandForKey(KeyStroke{winkeys::VK_F1 + 3, false, false, true}));  // Alt+F4 closes windows
  EXPECT_FALSE(ProgramCommandForKey(KeyStroke{'A'}));
}

// Shift is accepted with the plus key because a US keyboard needs it to reach the plus sign, but
// refused with minus and 0. Ctrl+Shift+minus has to stay free, since windowsCharFor turns it into
// character 31.
TEST(ProgramKeysTest, CtrlWithPlusMinusAndZeroZoomsAndCtrlShiftCChangesColours) {
  using winkeys::KeyStroke;
  const struct {
    const char* name;
    KeyStroke key;
    // Empty where the key must not be taken as a program command. The rows with Ctrl and Alt
    // together belong here because AltGr arrives as that pair and may be typing a character.
    std::optional<ProgramCommand> command;
  } cases[] = {
      {"Ctrl+=", {winkeys::VK_OEM_PLUS, false, true}, ProgramCommand::ZoomIn},
      {"Ctrl+Shift+= (plus)", {winkeys::VK_OEM_PLUS, true, true}, ProgramCommand::ZoomIn},
      {"Ctrl+keypad plus", {winkeys::VK_ADD, false, true}, ProgramCommand::ZoomIn},
      {"Ctrl+minus", {winkeys::VK_OEM_MINUS, false, true}, ProgramCommand::ZoomOut},
      {"Ctrl+keypad minus", {winkeys::VK_SUBTRACT, false, true}, ProgramCommand::ZoomOut},
      {"Ctrl+0", {'0', false, true}, ProgramCommand::ZoomNormal},
      {"Ctrl+keypad 0", {winkeys::VK_NUMPAD0, false, true}, ProgramCommand::ZoomNormal},
      {"Ctrl+Shift+C", {'C', true, true}, ProgramCommand::NextColours},
      {"Ctrl+C copies", {'C', false, true}, std::nullopt},
      {"Ctrl+Shift+minus types code 31", {winkeys::VK_OEM_MINUS, true, true}, std::nullopt},
      {"Ctrl+Shift+0", {'0', true, true}, std::nullopt},
      {"plus alone types", {winkeys::VK_OEM_PLUS}, std::nullopt},
      {"minus alone types", {winkeys::VK_OEM_MINUS}, std::nullopt},
      {"Ctrl+Alt+= is AltGr", {winkeys::VK_OEM_PLUS, false, true, true}, std::nullopt},
      {"Ctrl+Alt+Shift+C", {'C', true, true, true}, std::nullopt},
      {"Ctrl+F5 is no speech key", {winkeys::VK_F1 + 4, false, true}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramCommandForKey(c.key), c.command) << c.name;
}

// Key events in order, and whether a stop comes at the last one.
enum class K { CtrlDown, CtrlRepeat, CtrlDownWithShiftOrAlt, OtherDown, CtrlUp, OtherUp, Click };
struct CtrlCase {
  const char* name;
  // Each sequence ends with a release, since only a release produces an answer to compare.
  std::vector<K> events;
  // The answer of the last release alone. Releasing both Ctrl keys therefore takes two rows, one
  // ending at the first release and one at the second.
  bool stops;
};

void PrintTo(const CtrlCase& c, std::ostream* out) { *out << c.name; }

class BareCtrlTest : public ::testing::TestWithParam<CtrlCase> {};

// Press takes whether the key is Ctrl, whether it is an automatic repeat, and whether Shift or Alt
// is already held. Release answers true when the Ctrl let go was pressed with nothing else in
// between.
TEST_P(BareCtrlTest, OnlyACtrlPressedAndReleasedAloneIsBare) {
  using Kind = K;
  BareCtrlDetector ctrl;
  ctrl.Press(true, false);  // a stop before the case leaves nothing behind
  // Stops the test at once if the plain case fails, as the sequences below would then start from
  // an unknown state.
  ASSERT_TRUE(ctrl.Release(true));
  bool stopped = false;
  for (Kind kind : GetParam().events) {
    switch (kind) {
      case Kind::CtrlDown: ctrl.Press(true, false); break;
      // The repeat flag is what separates a held Ctrl from the second Ctrl key: the same call with
      // false counts as another key and ends the bare state.
      case Kind::CtrlRepeat: ctrl.Press(true, true); break;
      case Kind::CtrlDownWithShiftOrAlt: ctrl.Press(true, false, true); break;
      case Kind::OtherDown: ctrl.Press(false, false); break;
      // Each release overwrites the one before. In ShiftReleasedThenCtrl the first answer is
      // dropped and the second, true, is what counts.
      case Kind::CtrlUp: stopped = ctrl.Release(true); break;
      case Kind::OtherUp: stopped = ctrl.Release(false); break;
      // A click spoils the bare state without giving an answer, so stopped keeps its earlier value
      // here.
      case Kind::Click: ctrl.Interrupt(); break;
    }
  }
  EXPECT_EQ(stopped, GetParam().stops);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, BareCtrlTest,
    ::testing::Values(CtrlCase{"Bare", {K::CtrlDown, K::CtrlUp}, true},
                      CtrlCase{"HeldItsRepeatsKeepItBare", {K::CtrlDown, K::CtrlRepeat, K::CtrlRepeat, K::CtrlUp}, true},
                      CtrlCase{"CtrlC", {K::CtrlDown, K::OtherDown, K::OtherUp, K::CtrlUp}, false},
                      CtrlCase{"CtrlThenShift", {K::CtrlDown, K::OtherDown, K::CtrlUp}, false},
                      // Shift or Alt held first, then Ctrl tapped: a combination too.
                      CtrlCase{"ShiftOrAltHeldThenCtrl", {K::CtrlDownWithShiftOrAlt, K::CtrlUp}, false},
                      CtrlCase{"ShiftReleasedThenCtrl", {K::CtrlDownWithShiftOrAlt, K::CtrlUp, K::CtrlDown, K::CtrlUp}, true},
                      // Both Ctrl keys at once: a combination, no stop at either release.
                      CtrlCase{"BothCtrlKeysFirstUp", {K::CtrlDown, K::CtrlDown, K::CtrlUp}, false},
                      CtrlCase{"BothCtrlKeysLastUp", {K::CtrlDown, K::CtrlDown, K::CtrlUp, K::CtrlUp}, false},
                      CtrlCase{"CtrlClick", {K::CtrlDown, K::Click, K::CtrlUp}, false},
                      CtrlCase{"BareShiftOrAlt", {K::OtherDown, K::OtherUp}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every row of the Brazilian ABNT2 keyboard's dead keys (´ ` ^ ~ ¨) with every
// base letter: the composed letter where Windows composes one, else the accent
// and then the letter.
TEST(DeadKeysTest, TheBrazilianDeadKeysComposeEveryLetterAsWindowsDoes) {
  // The position of a letter here selects its result in each row's composed string, so those
  // strings need the same 16 positions in the same order.
  const char* const bases = "aeiouycnAEIOUYCN";
  struct Row {
    Accent accent;
    // The accent's own Windows-1252 byte, typed when the accent does not combine or when a space
    // follows.
    std::uint8_t spacing;
    const char* composed;  // for each base, in order; '-' where the accent does not combine
  };
  const Row rows[] = {
      {Accent::Acute, 0xB4, "\xE1\xE9\xED\xF3\xFA\xFD--\xC1\xC9\xCD\xD3\xDA\xDD--"},
      {Accent::Grave, '`', "\xE0\xE8\xEC\xF2\xF9---\xC0\xC8\xCC\xD2\xD9---"},
      {Accent::Circumflex, '^', "\xE2\xEA\xEE\xF4\xFB---\xC2\xCA\xCE\xD4\xDB---"},
      {Accent::Tilde, '~', "\xE3--\xF5---\xF1\xC3--\xD5---\xD1"},
      {Accent::Diaeresis, 0xA8, "\xE4\xEB\xEF\xF6\xFC\xFF--\xC4\xCB\xCF\xD6\xDC\x9F--"},
  };
  for (const Row& row : rows) {
    // Runs to the string's closing zero. For the tilde, position 0 gives E3 for a, while position
    // 1 holds '-', so e must give the tilde and then e.
    for (int i = 0; bases[i]; ++i) {
      DeadKeys keyboard;
      const auto base = static_cast<std::uint8_t>(bases[i]);
      // Nothing may be typed yet: the accent waits for the next key, and the bytes checked below
      // must all come from CharacterKey.
      ASSERT_TRUE(keyboard.AccentKey(row.accent).empty());
      // The cast matters where char is signed: E1 would otherwise be a negative number and not
      // equal the byte 225.
      const auto composed = static_cast<std::uint8_t>(row.composed[i]);
      const std::vector<std::uint8_t> expected =
          composed == '-' ? std::vector<std::uint8_t>{row.spacing, base} : std::vector<std::uint8_t>{composed};
      // The accent is converted to int so that a failure shows its number, as a std::uint8_t would
      // be written to the stream as a raw character.
      EXPECT_EQ(keyboard.CharacterKey(base), expected) << "accent " << int(row.spacing) << " with " << bases[i];
    }
    // With a space, each types its accent alone: the grave one too, never an apostrophe.
    DeadKeys keyboard;
    keyboard.AccentKey(row.accent);
    EXPECT_EQ(keyboard.CharacterKey(' '), std::vector<std::uint8_t>{row.spacing}) << int(row.spacing);
  }
}

TEST(AltNumpadTest, TypesTheCharacterTheNumberNames) {
  struct Case {
    // Kept as text because the leading zero chooses the code page: "0233" and "130" both give é,
    // by different tables.
    const char* digits;
    // Empty when nothing is typed, as for control codes. A number whose character cannot be given
    // in Windows-1252 still types a question mark.
    std::optional<std::uint8_t> typed;
  };
  const Case cases[] = {
      {"0233", 0xE9},   // a leading 0: Windows-1252, é
      {"130", 0xE9},    // else the DOS code page 850: é
      {"135", 0xE7},    // ç
      {"198", 0xE3},    // ã
      {"0128", 0x80},   // €
      {"65", 'A'},      // the same in both below 128
      {"065", 'A'},
      {"321", 'A'},     // numbers wrap at 256
      {"176", '?'},     // a box-drawing character of the DOS page
      {"0129", '?'},    // a code Windows-1252 leaves undefined
      {"9", std::nullopt},   // a control code types nothing
      {"0", std::nullopt},
      {"", std::nullopt},    // Alt alone
  };
  for (const Case& c : cases) {
    AltNumpad entry;
    // Digits go in one at a time from the left, as pressed, so a leading zero arrives first. For
    // "321" the number wraps to 321 - 256 = 65, the letter A. An empty string makes no call, which
    // stands for Alt pressed alone.
    for (const char* d = c.digits; *d; ++d) entry.Digit(*d - '0');
    EXPECT_EQ(entry.Release(), c.typed) << c.digits;
    // The first release must clear the entry, or the next press of Alt alone would type the same
    // character again.
    EXPECT_EQ(entry.Release(), std::nullopt) << c.digits << ": a second release types nothing";
  }
}
