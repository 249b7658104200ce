// Telling an e-mail address, and the mailto: link that carries the editor's
// text to the desktop's mail program.
#include <gtest/gtest.h>

#include "MailLink.h"

using namespace maillink;

struct AddressCase {
  const char* text;
  bool isAddress;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.text; }

class EmailAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(EmailAddressTest, NeedsOneAtWithTextOnBothSidesAndNoSpaces) {
  EXPECT_EQ(IsEmailAddress(GetParam().text), GetParam().isAddress) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EmailAddressTest,
    ::testing::Values(AddressCase{"maria@exemplo.com.br", true}, AddressCase{"a@b", true},
                      AddressCase{"jos\xC3\xA9@exemplo.com", true}, AddressCase{"", false},
                      AddressCase{"Digite o e-mail do destinat\xC3\xA1rio", false},
                      AddressCase{"@exemplo.com", false}, AddressCase{"maria@", false}, AddressCase{"@", false},
                      AddressCase{"maria@@exemplo.com", false}, AddressCase{"a@b@c", false},
                      AddressCase{"maria @exemplo.com", false}, AddressCase{" maria@exemplo.com", false},
                      AddressCase{"maria@exemplo.com ", false}, AddressCase{"maria@exem\tplo.com", false},
                      AddressCase{"maria@exemplo.com\r\nBcc: x@y", false},
                      AddressCase{"a,b@c", false}, AddressCase{"a@b;c@d", false},
                      AddressCase{"Maria <maria@exemplo.com>", false}, AddressCase{"a@b?cc=c@d", false}));

struct UrlCase {
  const char* what;
  const char* address;
  const char* body;
  const char* url;
};
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.what; }

class MailtoUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(MailtoUrlTest, PercentEncodesEveryPart) {
  EXPECT_EQ(MailtoUrl(GetParam().address, GetParam().body), GetParam().url) << GetParam().what;
}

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
        UrlCase{"plus and unreserved", "a@b", "1+1-2_3.4~", "mailto:a@b?body=1%2B1-2_3.4~"},
        UrlCase{"address delimiters cannot add a recipient", "a,b;c?cc=d@e&f", "x",
                "mailto:a%2Cb%3Bc%3Fcc%3Dd@e%26f?body=x"},
        UrlCase{"address with plus and accent", "jos\xC3\xA9+1@ex.com", "x",
                "mailto:jos%C3%A9%2B1@ex.com?body=x"}));
