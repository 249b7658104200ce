// Telling an e-mail address, and the mailto: link that carries the editor's
// text to the desktop's mail program, or a note when the text is too long.
#include <gtest/gtest.h>

#include "MailLink.h"

using namespace maillink;

// Both sides are UTF-8 and go through QString::fromUtf8 before they are compared.
struct TrimCase {
  const char* typed;  // UTF-8
  const char* address;
};
void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.typed; }

class TrimmedAddressTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimmedAddressTest, DropsOrdinaryAndNonBreakingSpacesAroundIt) {
  EXPECT_EQ(TrimmedAddress(QString::fromUtf8(GetParam().typed)), QString::fromUtf8(GetParam().address));
}

// C2 A0 is the non-breaking space in UTF-8. Only the ends are trimmed: "maria @exemplo.com" keeps
// its inner space and is left for IsEmailAddress to refuse. A text of nothing but spaces becomes
// empty.
INSTANTIATE_TEST_SUITE_P(Texts, TrimmedAddressTest,
                         ::testing::Values(TrimCase{"maria@exemplo.com", "maria@exemplo.com"},
                                           TrimCase{"  maria@exemplo.com ", "maria@exemplo.com"},
                                           TrimCase{"\xC2\xA0maria@exemplo.com\xC2\xA0\xC2\xA0", "maria@exemplo.com"},
                                           TrimCase{"\t maria@exemplo.com \xC2\xA0 ", "maria@exemplo.com"},
                                           TrimCase{" maria @exemplo.com ", "maria @exemplo.com"},
                                           TrimCase{" \xC2\xA0 ", ""}));

// The text is a std::string, not a char pointer, so that the rows at the length limit can be built
// by joining repeated letters.
struct AddressCase {
  std::string text;  // UTF-8
  bool isAddress;
};
// Cut to 40 bytes so that the rows of 254 and 255 characters stay readable in the test list;
// substr from 0 is valid for the empty row too.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.text.substr(0, 40); }

class EmailAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(EmailAddressTest, NeedsOneAtWithTextOnBothSidesAndNoSpaces) {
  EXPECT_EQ(IsEmailAddress(QString::fromStdString(GetParam().text)), GetParam().isAddress) << GetParam().text;
}

// Spaces at the ends are refused here, so typed text has to pass through TrimmedAddress first.
// Control characters are refused as well, among them DEL and U+0085 (C2 85). "a,b@c" has a single
// at sign, so it fails by its comma alone, whereas "a@b;c@d" would already fail by its second at
// sign. The longest address accepted is 64 + 1 + 189 = 254 characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, EmailAddressTest,
    ::testing::Values(AddressCase{"maria@exemplo.com.br", true}, AddressCase{"a@b", true},
                      AddressCase{"jos\xC3\xA9@exemplo.com", true}, AddressCase{"", false},
                      AddressCase{"Digite o e-mail do destinat\xC3\xA1rio", false},
                      AddressCase{"@exemplo.com", false}, AddressCase{"maria@", false}, AddressCase{"@", false},
                      AddressCase{"maria@@exemplo.com", false}, AddressCase{"a@b@c", false},
                      AddressCase{"maria @exemplo.com", false}, AddressCase{" maria@exemplo.com", false},
                      AddressCase{"maria@exemplo.com ", false}, AddressCase{"maria@exem\tplo.com", false},
                      AddressCase{"maria\xC2\xA0@exemplo.com", false}, AddressCase{"maria@exemplo\x7F.com", false},
                      AddressCase{"maria@exemplo\xC2\x85.com", false},
                      AddressCase{"maria@exemplo.com\r\nBcc: x@y", false},
                      AddressCase{"a,b@c", false}, AddressCase{"a@b;c@d", false},
                      AddressCase{"Maria <maria@exemplo.com>", false}, AddressCase{"a@b?cc=c@d", false},
                      AddressCase{std::string(64, 'a') + "@" + std::string(189, 'b'), true},   // 254 characters
                      AddressCase{std::string(64, 'a') + "@" + std::string(190, 'b'), false}));  // 255

struct UrlCase {
  const char* what;
  const char* address;
  const char* body;
  const char* url;
};
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.what; }

class MailtoUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(MailtoUrlTest, PercentEncodesEveryPart) {
  // As a std::string the link is compared with the expected literal by content, and a mismatch is
  // printed as readable text.
  EXPECT_EQ(MailtoUrl(QString::fromUtf8(GetParam().address), QString::fromUtf8(GetParam().body)).toStdString(),
            GetParam().url)
      << GetParam().what;
}

// The at sign stays bare in the address but becomes %40 in the body. Encoding "&", "=", "?" and
// "#" keeps the text from adding fields to the link, and "+" becomes %2B because some programs
// read a bare plus as a space. Accented letters are encoded byte by byte from UTF-8, so "é" gives
// %C3%A9. MailtoUrl does not judge the address: it builds a link even for one that IsEmailAddress
// refuses.
INSTANTIATE_TEST_SUITE_P(
    Messages, MailtoUrlTest,
    ::testing::Values(
        UrlCase{"plain", "maria@exemplo.com", "Ola", "mailto:maria@exemplo.com?body=Ola"},
        UrlCase{"empty body", "a@b", "", "mailto:a@b?body="},
        UrlCase{"space", "a@b", "Bom dia", "mailto:a@b?body=Bom%20dia"},
        UrlCase{"header and parameter delimiters", "a@b", "x&cc=e@f?subject=y#z",
                "mailto:a@b?body=x%26cc%3De%40f%3Fsubject%3Dy%23z"},
        UrlCase{"percent sign", "a@b", "100%", "mailto:a@b?body=100%25"},
        UrlCase{"line breaks", "a@b", "Digite Seu Texto Aqui...\r\nfim\r\n",
                "mailto:a@b?body=Digite%20Seu%20Texto%20Aqui...%0D%0Afim%0D%0A"},
        UrlCase{"accented letters as UTF-8", "a@b", "\xC3\xA9\xC3\xA7\xC3\xA3", "mailto:a@b?body=%C3%A9%C3%A7%C3%A3"},
        UrlCase{"non-breaking space and euro sign", "a@b", "1\xC2\xA0\xE2\x82\xAC", "mailto:a@b?body=1%C2%A0%E2%82%AC"},
        UrlCase{"plus and unreserved", "a@b", "1+1-2_3.4~", "mailto:a@b?body=1%2B1-2_3.4~"},
        UrlCase{"address delimiters cannot add a recipient", "a,b;c?cc=d@e&f", "x",
                "mailto:a%2Cb%3Bc%3Fcc%3Dd@e%26f?body=x"},
        UrlCase{"address with plus and accent", "jos\xC3\xA9+1@ex.com", "x",
                "mailto:jos%C3%A9%2B1@ex.com?body=x"}));

// "mailto:a@b?body=" is 16 characters; each "x" of the text adds one.
TEST(ComposeMessage, TheWholeTextGoesInTheLinkUpToTheLimitAndBeyondItOnlyANote) {
  // The letter "x" needs no encoding, so each one costs exactly one character and the limit can be
  // hit precisely.
  const qsizetype fits = kMaxLinkLength - 16;
  const Message atLimit = ComposeMessage("a@b", QString(fits, u'x'));
  EXPECT_FALSE(atLimit.textInClipboard);
  EXPECT_EQ(atLimit.url, "mailto:a@b?body=" + QByteArray(fits, 'x'));
  EXPECT_EQ(atLimit.url.size(), kMaxLinkLength);

  // One letter more than fits: the text is then left out of the link altogether, not cut short.
  const Message over = ComposeMessage("a@b", QString(fits + 1, u'x'));
  EXPECT_TRUE(over.textInClipboard);
  EXPECT_EQ(over.url, MailtoUrl("a@b", ClipboardBody()));
  // The note has to fit within the same limit, or the fallback would fail just as the text did; a
  // longer note must keep to this.
  EXPECT_LE(over.url.size(), kMaxLinkLength);
}

TEST(ComposeMessage, CountsTheLinkAsEncodedNotTheText) {
  // 700 "ç" are 700 characters of text but 4200 of link ("%C3%A7" each).
  const Message message = ComposeMessage("a@b", QString(700, QChar(0xE7)));
  EXPECT_TRUE(message.textInClipboard);
  // The note has to name the clipboard, in Portuguese, since the user must paste the text from
  // there.
  EXPECT_TRUE(ClipboardBody().contains(QString::fromUtf8("área de transferência")));
}
