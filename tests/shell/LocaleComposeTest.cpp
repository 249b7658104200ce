// Dead keys and Compose sequences with a compose table: on the Brazilian
// layout, on US-International and on a US layout with the Compose key. The
// table is a small compose file written here, so the machine's locale files
// play no part.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "LocaleCompose.h"

using localecompose::Composer;
using localecompose::Layout;
using localecompose::Table;

namespace {

// Entries as a Brazilian Portuguese locale's table has them, and a few the
// program's text cannot hold.
constexpr char kComposeFile[] = R"(
<dead_acute> <space>            : "'"   apostrophe
<dead_acute> <e>                : "é"   eacute
<dead_acute> <E>                : "É"   Eacute
<dead_acute> <c>                : "ç"   ccedilla
<dead_acute> <dead_acute>       : "´"   acute
<dead_acute> <dead_diaeresis> <space> : "΅"
<dead_diaeresis> <space>        : "\""  quotedbl
<dead_diaeresis> <u>            : "ü"   udiaeresis
<dead_grave> <space>            : "`"   grave
<dead_grave> <a>                : "à"   agrave
<dead_tilde> <space>            : "~"   asciitilde
<dead_tilde> <a>                : "ã"   atilde
<Multi_key> <apostrophe> <e>    : "é"   eacute
<Multi_key> <s> <s>             : "ß"   ssharp
<Multi_key> <minus> <minus> <minus> : "—" emdash
<Multi_key> <l> <slash>         : "ł"   lstroke
<Multi_key> <o> <e>             : oe
)";

// A type of its own, so that Key can tell a keysym, which is an integer, from a typed character.
// Type() sends a Dead to ComposeKey and a char to CharacterKey.
struct Dead {
  xkb_keysym_t keysym;
};
using Key = std::variant<Dead, char>;  // a dead key or the Compose key, or a typed character

// The compose file has no line for the macron or the ring, so these two reach the program's own
// accent rules even on the layout where the table decides. The Compose key is a Dead as well
// because it goes in through ComposeKey like the accents.
const Dead kAcute{XKB_KEY_dead_acute}, kDiaeresis{XKB_KEY_dead_diaeresis}, kGrave{XKB_KEY_dead_grave},
    kTilde{XKB_KEY_dead_tilde}, kMacron{XKB_KEY_dead_macron}, kRing{XKB_KEY_dead_abovering},
    kCompose{XKB_KEY_Multi_key};

struct ComposeCase {
  const char* what;
  Layout layout;
  std::vector<Key> keys;
  // The bytes of all the keys run together: a key that waits adds none, and the key that ends a
  // sequence may add several. For {kAcute, 'x'} the accent adds nothing, then x adds 0xB4 and 'x'.
  std::vector<std::uint8_t> typed;  // Windows-1252
};

// GoogleTest finds this by argument-dependent lookup and prints the case's text instead of its raw
// bytes.
void PrintTo(const ComposeCase& c, std::ostream* out) { *out << c.what; }

// The composer comes by reference and keeps its state between calls, so a sequence left open by
// one call would go on in the next. Tests that call this more than once on one composer depend on
// nothing being left over.
std::vector<std::uint8_t> Type(Composer& composer, Layout layout, const std::vector<Key>& keys) {
  std::vector<std::uint8_t> typed;
  for (const Key& key : keys) {
    const auto out = std::holds_alternative<Dead>(key)
                         ? composer.ComposeKey(std::get<Dead>(key).keysym, layout)
                         : composer.CharacterKey(static_cast<std::uint8_t>(std::get<char>(key)));
    typed.insert(typed.end(), out.begin(), out.end());
  }
  return typed;
}

class LocaleComposeTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(LocaleComposeTest, TypesWhatTheLayoutPromises) {
  const ComposeCase& c = GetParam();
  Composer composer(Table::FromText(kComposeFile));
  // Without a table some rows, such as the Brazilian ´ e, would still pass by the program's rules
  // while others failed. Stopping here names the real cause.
  ASSERT_TRUE(composer.HasTable());
  EXPECT_EQ(Type(composer, c.layout, c.keys), c.typed) << c.what;
  // So a row has to finish its sequence or break it. In the last row, Compose ' and then a dead
  // key, the dead key types its accent at once and does not stay waiting.
  EXPECT_FALSE(composer.Pending()) << c.what;
}

constexpr Layout kBr = Layout::Brazilian;
constexpr Layout kOther = Layout::Other;

// The same keys show who decides: ´ c gives 0xE7 from the table under Other, but 0xB4 and 'c'
// under Brazilian. Under Other a missing entry falls back to the accent rules: ` e gives 0xE8, and
// ' x, which they cannot compose either, gives both characters. A longer broken sequence gives
// back its keys one by one without the Compose key, so Compose - - x types three bytes. An entry
// whose result has no Windows-1252 byte is no gap: it gives a single '?'.
INSTANTIATE_TEST_SUITE_P(
    Keys, LocaleComposeTest,
    ::testing::Values(
        // br: the program's own rules decide dead keys, whatever the table says.
        ComposeCase{"br: ´ space gives the accent", kBr, {kAcute, ' '}, {0xB4}},
        ComposeCase{"br: ´ e gives é", kBr, {kAcute, 'e'}, {0xE9}},
        ComposeCase{"br: ´ c gives both", kBr, {kAcute, 'c'}, {0xB4, 'c'}},
        ComposeCase{"br: ¨ space gives the diaeresis", kBr, {kDiaeresis, ' '}, {0xA8}},
        ComposeCase{"br: ´ ´ gives two accents", kBr, {kAcute, kAcute}, {0xB4, 0xB4}},
        ComposeCase{"br: Compose ' e follows the table", kBr, {kCompose, '\'', 'e'}, {0xE9}},
        ComposeCase{"br: Compose after ´ types the accent, then composes", kBr, {kAcute, kCompose, 's', 's'},
                    {0xB4, 0xDF}},
        // us(intl): the table decides, the program's rules fill its gaps.
        ComposeCase{"intl: ' space gives '", kOther, {kAcute, ' '}, {'\''}},
        ComposeCase{"intl: \" space gives \"", kOther, {kDiaeresis, ' '}, {'"'}},
        ComposeCase{"intl: ' c gives ç", kOther, {kAcute, 'c'}, {0xE7}},
        ComposeCase{"intl: ' E gives É", kOther, {kAcute, 'E'}, {0xC9}},
        ComposeCase{"intl: ' ' gives ´", kOther, {kAcute, kAcute}, {0xB4}},
        ComposeCase{"intl: ~ a gives ã", kOther, {kTilde, 'a'}, {0xE3}},
        ComposeCase{"intl: ` space gives `", kOther, {kGrave, ' '}, {'`'}},
        ComposeCase{"intl: ' x, no entry, gives both", kOther, {kAcute, 'x'}, {0xB4, 'x'}},
        ComposeCase{"intl: ~ e, no entry, gives both", kOther, {kTilde, 'e'}, {'~', 'e'}},
        ComposeCase{"intl: ` ~, no entry, gives both accents", kOther, {kGrave, kTilde}, {'`', '~'}},
        ComposeCase{"intl: ` e, no table entry, composes by the program's rules", kOther, {kGrave, 'e'}, {0xE8}},
        ComposeCase{"intl: ' Backspace gives both", kOther, {kAcute, '\b'}, {0xB4, '\b'}},
        ComposeCase{"intl: a dead key the table lacks, with a space, gives its accent", kOther, {kMacron, ' '}, {0xAF}},
        ComposeCase{"intl: a dead key the table lacks composes by the program's rules", kOther, {kRing, 'a'}, {0xE5}},
        ComposeCase{"intl: ' \" space gives a character Windows-1252 lacks", kOther, {kAcute, kDiaeresis, ' '}, {'?'}},
        ComposeCase{"intl: ' \" x, no entry, types each key alone", kOther, {kAcute, kDiaeresis, 'x'},
                    {0xB4, 0xA8, 'x'}},
        ComposeCase{"intl: only the next character is composed", kOther, {kAcute, 'e', 'e'}, {0xE9, 'e'}},
        ComposeCase{"intl: a letter alone is itself", kOther, {'e'}, {'e'}},
        // us with the Compose key.
        ComposeCase{"Compose ' e gives é", kOther, {kCompose, '\'', 'e'}, {0xE9}},
        ComposeCase{"Compose s s gives ß", kOther, {kCompose, 's', 's'}, {0xDF}},
        ComposeCase{"Compose - - - gives the em dash", kOther, {kCompose, '-', '-', '-'}, {0x97}},
        ComposeCase{"Compose o e names a keysym only: œ", kOther, {kCompose, 'o', 'e'}, {0x9C}},
        ComposeCase{"Compose l / gives a character Windows-1252 lacks", kOther, {kCompose, 'l', '/'}, {'?'}},
        ComposeCase{"Compose x, no sequence, types x", kOther, {kCompose, 'x'}, {'x'}},
        ComposeCase{"Compose ' x, no entry, types both", kOther, {kCompose, '\'', 'x'}, {'\'', 'x'}},
        ComposeCase{"Compose - - x, no entry, types each key", kOther, {kCompose, '-', '-', 'x'}, {'-', '-', 'x'}},
        ComposeCase{"Compose within a sequence starts afresh", kOther, {kCompose, '\'', kCompose, '\'', 'e'},
                    {'\'', 0xE9}},
        ComposeCase{"Compose ' then a dead key: both", kOther, {kCompose, '\'', kAcute}, {'\'', 0xB4}}));

TEST(LocaleComposeTest, WithoutEntriesDeadKeysFollowTheProgramsRules) {
  struct Case {
    const char* what;
    Table table;
  };
  // The second text never closes its last string. Both tables must leave the composer acting
  // alike.
  const Case cases[] = {{"no table", Table{}}, {"a compose file that does not parse", Table::FromText("<dead_acute> <e> : \"")}};
  for (const Case& c : cases) {
    Composer composer(c.table);
    // With the table these keys give an apostrophe; without its entry the accent rules give the
    // accent itself.
    EXPECT_EQ(Type(composer, kOther, {kAcute, ' '}), std::vector<std::uint8_t>{0xB4}) << c.what;
    // The outer parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(Type(composer, kOther, {kAcute, 'c'}), (std::vector<std::uint8_t>{0xB4, 'c'})) << c.what;
    // Compose has no accent to fall back on, so the keys after it come out as typed.
    EXPECT_EQ(Type(composer, kOther, {kCompose, '\'', 'e'}), (std::vector<std::uint8_t>{'\'', 'e'})) << c.what;
  }
}

TEST(LocaleComposeTest, AResetDropsThePendingSequence) {
  Composer composer(Table::FromText(kComposeFile));
  for (const Key& first : {Key{kAcute}, Key{kCompose}}) {
    EXPECT_TRUE(Type(composer, kOther, {first}).empty());  // it waits
    EXPECT_TRUE(composer.Pending());
    composer.Reset();
    EXPECT_FALSE(composer.Pending());
    // For the dead key this shows that the accent is gone, since a waiting one would give 0xE9.
    // After Compose a lone e has no sequence and would come out as 'e' anyway, so there the
    // Pending() checks are the proof.
    EXPECT_EQ(Type(composer, kOther, {'e'}), std::vector<std::uint8_t>{'e'});
  }
}

// Neither half of the name is enough: "Portuguese" alone and the Esperanto layout with "Brazil" in
// it are both Other. What follows "Brazil" inside the brackets makes no difference.
TEST(LocaleComposeTest, TellsTheBrazilianLayoutsByName) {
  const std::pair<const char*, Layout> names[] = {
      {"Portuguese (Brazil)", kBr},
      {"Portuguese (Brazil, no dead keys)", kBr},
      {"Portuguese (Brazil, IBM/Lenovo ThinkPad)", kBr},
      {"English (US, intl., with dead keys)", kOther},
      {"English (US)", kOther},
      {"Portuguese", kOther},
      {"Esperanto (Brazil, Nativo)", kOther},
      {"", kOther},
  };
  for (const auto& [name, layout] : names) EXPECT_EQ(localecompose::LayoutNamed(name), layout) << name;
}

}  // namespace
