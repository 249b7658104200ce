// Decoding a document's bytes, naming a new document, the list's words and
// letter keys, and the kept text's file form, which must refuse any file that
// is not whole.
#include <gtest/gtest.h>

#include "DocumentText.h"

using namespace documenttext;

namespace {

// One row of the decoding table. The flag replaced is true just where a character of the document
// had to become a question mark, as in "a?b", so a row checks both the text and whether anything
// was lost.
struct DecodeCase {
  const char* what;
  std::string bytes;
  std::u16string text;
  bool replaced;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecodeCase; a failing row is then shown by its description.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.what; }

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesTheFieldsText) {
  const DecodeCase& c = GetParam();
  const Decoded got = Decode(c.bytes);
  EXPECT_EQ(got.text, c.text);
  EXPECT_EQ(got.replaced, c.replaced);
}

// Bytes that are not valid UTF-8 are read as Windows-1252 as a whole: C0 AF gives "À¯". The byte
// 85 is then an ellipsis, while U+0085 written in UTF-8 as C2 85 is a line break. Literals such as
// "a\x81" "b" are split because a hex escape takes every hex digit after it, and "b" is one.
INSTANTIATE_TEST_SUITE_P(
    Documents, DecodeTest,
    ::testing::Values(
        DecodeCase{"utf8", "Querida Maria,\nolá, ação", u"Querida Maria,\nolá, ação", false},
        DecodeCase{"utf8 with byte order mark", "\xEF\xBB\xBFol\xC3\xA1", u"olá", false},
        DecodeCase{"a byte order mark alone", "\xEF\xBB\xBF", u"", false},
        DecodeCase{"windows-1252", "ol\xE1 \x80 \x93x\x94", u"olá € “x”", false},
        DecodeCase{"windows-1252 ellipsis is no line break", "a\x85", u"a…", false},
        DecodeCase{"windows-1252 undefined byte", "a\x81" "b", u"a?b", true},
        DecodeCase{"cr lf", "um\r\ndois\r\n", u"um\ndois\n", false},
        DecodeCase{"lone cr", "um\rdois\r\rtres", u"um\ndois\n\ntres", false},
        DecodeCase{"lf cr is two breaks", "um\n\rdois", u"um\n\ndois", false},
        DecodeCase{"unicode line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\xC2\x85" "d",
                   u"a\nb\nc\nd", false},
        DecodeCase{"a character beyond windows-1252", "o\xC5\x91 x", u"o? x", true},
        DecodeCase{"a character beyond 16 bits is one question mark", "a\xF0\x9F\x98\x80" "b", u"a?b", true},
        DecodeCase{"windows-1252 characters written as utf8", "\xE2\x82\xAC\xC5\xA0", u"€Š", false},
        DecodeCase{"overlong utf8 is read as windows-1252", "\xC0\xAF", u"À¯", false},
        DecodeCase{"a surrogate in utf8 is read as windows-1252", "\xED\xA0\x80", u"í\u00A0€", false},
        DecodeCase{"cut utf8 is read as windows-1252", "ol\xC3", u"olÃ", false},
        DecodeCase{"tab kept", "a\tb", u"a\tb", false}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique: two descriptions that differ only in punctuation would clash.
      std::string name;
      // The cast matters because isalnum is undefined for a negative char.
      for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(DocumentEncoding, WritesUtf8WithTheLineBreakAsked) {
  EXPECT_EQ(ToUtf8(u"olá\nação\n", "\r\n"), "ol\xC3\xA1\r\na\xC3\xA7\xC3\xA3o\r\n");
  EXPECT_EQ(ToUtf8(u"€\n"), "\xE2\x82\xAC\n");
  // What is written reads back as the same text.
  const std::u16string text = u"Querida Maria,\n\nçãõ “€” œ\tfim";
  // This holds only because each character of the text exists in Windows-1252 and its breaks are
  // plain line feeds; any other character would come back as "?".
  EXPECT_EQ(Decode(ToUtf8(text)).text, text);
  EXPECT_EQ(Decode(ToUtf8(text, "\r\n")).text, text);
}

struct NameCase {
  std::u16string text;
  std::u16string name;
};

class NameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameTest, TakesTheFirstWordsAndTheDate) {
  EXPECT_EQ(NameFromText(GetParam().text, 2026, 12, 21), GetParam().name);
}

// A name takes at most five words, so "seis sete" is dropped, and punctuation only separates
// words. Text without a word gives "Texto". The 500 letters are cut to 80 before the date is
// added, making 91 characters in all.
INSTANTIATE_TEST_SUITE_P(
    Documents, NameTest,
    ::testing::Values(NameCase{u"Querida Maria,\nComo vai?", u"Querida Maria Como vai 2026-12-21"},
                      NameCase{u"  um, dois; três... quatro cinco seis sete", u"um dois três quatro cinco 2026-12-21"},
                      NameCase{u"Ação: coração 2º lugar", u"Ação coração 2º lugar 2026-12-21"},
                      NameCase{u"C:/a\\b*c?d\"e<f>|g", u"C a b c d 2026-12-21"},
                      NameCase{u"...", u"Texto 2026-12-21"},
                      NameCase{u"", u"Texto 2026-12-21"},
                      NameCase{std::u16string(500, u'a'), std::u16string(80, u'a') + u" 2026-12-21"}));

TEST(DocumentNames, AreNumberedWhenTakenAndShownWithoutTheExtension) {
  // Number 1 adds nothing; the suffix in brackets begins at 2.
  EXPECT_EQ(NumberedFileName(u"Querida Maria 2026-12-21", 1), u"Querida Maria 2026-12-21.txt");
  EXPECT_EQ(NumberedFileName(u"Querida Maria 2026-12-21", 2), u"Querida Maria 2026-12-21 (2).txt");
  EXPECT_EQ(NumberedFileName(u"a", 13), u"a (13).txt");
  EXPECT_EQ(ShownName(u"Querida Maria.txt"), u"Querida Maria");
  EXPECT_EQ(ShownName(u"LEIA.TXT"), u"LEIA");
  EXPECT_EQ(ShownName(u"notas"), u"notas");
  // Nothing stands before this extension, so removing it would leave an empty name; it is shown
  // whole.
  EXPECT_EQ(ShownName(u".txt"), u".txt");
  EXPECT_EQ(NameAndPlace(u"Querida Maria", 3, 12), u"Querida Maria, 3 de 12");
}

TEST(DocumentList, ALetterGoesToTheNextNameStartingWithIt) {
  const std::vector<std::u16string> names = {u"Carta", u"ata", u"Ágata", u"bilhete", u"Amor", u""};
  struct Case {
    std::size_t from;
    char16_t letter;
    std::optional<std::size_t> to;
  };
  // The search begins after the starting index, wraps round and tries the start itself last: from
  // 4, "a" passes the empty name and "Carta" to reach 1, and from 3, "B" comes back to 3. Case and
  // accents are ignored on both sides, so "á" finds "ata".
  for (const Case& c : {Case{0, u'a', 1}, Case{1, u'A', 2}, Case{2, u'a', 4}, Case{4, u'a', 1},
                        Case{0, u'b', 3}, Case{3, u'B', 3}, Case{0, u'z', std::nullopt}, Case{3, u'c', 0},
                        Case{0, u'á', 1}})
    EXPECT_EQ(NextStartingWith(names, c.from, c.letter), c.to) << c.from << " " << static_cast<int>(c.letter);
}

TEST(KeptText, ComesBackAsWritten) {
  for (const Kept& kept : {Kept{u"Querida Maria,\nolá 😀", 9, u"Querida Maria 2026-12-21.txt", true},
                           Kept{u"", 0, u"", false}, Kept{u"\n\n", 2, u"", true}}) {
    const auto back = ParseKept(FormatKept(kept));
    // This must be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, kept);
  }
}

TEST(KeptText, ACaretPastTheEndStandsAtTheEnd) {
  const auto back = ParseKept(FormatKept(Kept{u"abc", 99, u"", false}));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->caret, 3u);
}

TEST(KeptText, ADocumentNameWithALineBreakIsNotKept) {
  const auto back = ParseKept(FormatKept(Kept{u"abc", 1, u"a\nb.txt", true}));
  ASSERT_TRUE(back.has_value());
  // Only the name is lost; the text still comes back, so a bad name does not cost the user the
  // document.
  EXPECT_EQ(back->document, u"");
  EXPECT_EQ(back->text, u"abc");
}

TEST(KeptText, RefusesAnyFileThatIsNotWhole) {
  const std::string whole = FormatKept(Kept{u"Querida Maria, olá", 3, u"Carta.txt", false});
  // The row of zeros has the length of a whole file, so a check of size alone would let it
  // through.
  std::vector<std::pair<const char*, std::string>> damaged = {
      {"empty", ""},
      {"cut in the text", whole.substr(0, whole.size() - 1)},
      {"cut in the header", whole.substr(0, 20)},
      {"grown", whole + "x"},
      {"another file", "Querida Maria, olá"},
      {"nul bytes", std::string(whole.size(), '\0')},
  };
  std::string bad = whole;
  // The length is unchanged, so only the check of the encoding can refuse this one; FF occurs
  // nowhere in valid UTF-8.
  bad[bad.size() - 2] = '\xFF';  // in "olá": no longer UTF-8
  damaged.emplace_back("not utf8", bad);
  std::string caret = whole;
  // Both spellings have eight characters, so the size stays right and just the number is bad. If
  // the header's wording changes, find gives npos and replace throws.
  caret.replace(caret.find("cursor=3"), 8, "cursor=x");
  damaged.emplace_back("caret not a number", caret);
  std::string flag = whole;
  flag.replace(flag.find("alterado=0"), 10, "alterado=2");
  damaged.emplace_back("flag not 0 or 1", flag);
  for (const auto& [what, bytes] : damaged) EXPECT_FALSE(ParseKept(bytes).has_value()) << what;
}

}  // namespace
