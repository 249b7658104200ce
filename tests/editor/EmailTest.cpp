// The e-mail address screen: silent, its field's focus, selection and
// clicks across openings, Enter closing it and the editor after it, and the
// new message handed to the desktop's mail program.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUrlQuery>

#include "EditorFixture.h"
#include "Unit3.h"

class EmailTest : public EditorTest {
 protected:
  // Opens the editor and, at opensAt, the address screen from its menu.
  void OpenEmail(std::uint32_t opensAt = 10000, std::uint32_t closeAt = 60000) {
    clock.At(opensAt, [] { Press(Qt::Key_V, Qt::AltModifier); });
    clock.At(closeAt, [] {
      if (email->IsShowing()) email->Close();
    });
    OpenEditor(closeAt + 1);
  }
};

TEST_F(EmailTest, FirstOpeningFocusesTheFieldWithItsWholeTextSelected) {
  bool focused = false;
  QString selected, afterTyping;
  clock.At(11000, [&] {
    focused = QApplication::focusWidget() == email->Edit4;
    selected = email->Edit4->selectedText();
  });
  clock.At(12000, [] { Type('m'); });
  clock.At(12500, [&] { afterTyping = email->Edit4->text(); });
  OpenEmail();
  EXPECT_TRUE(focused);
  EXPECT_EQ(selected, QString::fromUtf8("Digite o e-mail do destinatário"));
  EXPECT_EQ(afterTyping, "m");
  EXPECT_EQ(email->windowTitle(), "Enviar e-mail");
}

TEST_F(EmailTest, TheScreenShowsItsLabelsWithAccessibleNames) {
  EXPECT_EQ(email->Label1->text(), "Preencha o campo abaixo e");
  EXPECT_EQ(email->Label2->text(), "e pressione ENTER para enviar");
  EXPECT_EQ(email->Label5->text(), QString::fromUtf8("Destinatário"));
  EXPECT_EQ(email->Edit4->accessibleName(), QString::fromUtf8("Endereço de e-mail do destinatário"));
  for (QWidget* label : {email->Label1, email->Label2, email->Label5}) EXPECT_FALSE(label->accessibleName().isEmpty());
}

TEST_F(EmailTest, IsSilentAndEnterClosesItAndThenTheEditor) {
  bool emailModal = false;
  std::size_t playsBefore = 0;
  clock.At(10500, [&] {
    emailModal = QApplication::activeModalWidget() == email;
    playsBefore = media.plays().size();
  });
  clock.At(11000, [] { TypeText("abc"); });
  clock.At(12000, [] { Press(Qt::Key_Return); });
  OpenEmail();
  EXPECT_TRUE(emailModal);
  EXPECT_EQ(media.plays().size(), playsBefore);
  EXPECT_EQ(playsBefore, kAnnouncement.size());  // opening it made no sound either
  EXPECT_EQ(clock.Now(), 12000u);
  EXPECT_FALSE(email->IsShowing());
  EXPECT_FALSE(Texto->IsShowing());
  EXPECT_EQ(email->Edit4->text(), "abc");
  EXPECT_TRUE(mail.urls.isEmpty());  // "abc" is no address
}

TEST_F(EmailTest, LaterOpeningsKeepTheTextCaretAndSelection) {
  clock.At(11000, [] { TypeText("abc"); });
  clock.At(11500, [] { Press(Qt::Key_Left); });
  clock.At(12000, [] { Press(Qt::Key_Return); });
  OpenEmail();
  int cursor = -1;
  bool selection = true;
  clock.At(30000, [&] {
    cursor = email->Edit4->cursorPosition();
    selection = email->Edit4->hasSelectedText();
  });
  clock.At(30500, [] { Type('x'); });
  clock.At(31000, [] { Press(Qt::Key_Left, Qt::ShiftModifier); });
  clock.At(31500, [] { Press(Qt::Key_Return); });
  OpenEmail(29000);
  EXPECT_EQ(cursor, 2);
  EXPECT_FALSE(selection);
  EXPECT_EQ(email->Edit4->text(), "abxc");
  QString selectedThird;
  clock.At(50000, [&] { selectedThird = email->Edit4->selectedText(); });
  OpenEmail(49000);
  EXPECT_EQ(selectedThird, "x");
}

TEST_F(EmailTest, EveryClickEmptiesTheField) {
  QString afterFirstClick = "?", afterSecondClick = "?";
  clock.At(11000, [] { QTest::mouseClick(email->Edit4, Qt::LeftButton); });
  clock.At(11500, [&] { afterFirstClick = email->Edit4->text(); });
  clock.At(12000, [] { TypeText("maria@exemplo.com"); });
  clock.At(13000, [] { QTest::mouseClick(email->Edit4, Qt::LeftButton); });
  clock.At(13500, [&] { afterSecondClick = email->Edit4->text(); });
  OpenEmail(10000, 14000);
  EXPECT_EQ(afterFirstClick, "");
  EXPECT_EQ(afterSecondClick, "");
}

TEST_F(EmailTest, TabAndEscDoNothing) {
  QString text, selected;
  bool open = false;
  clock.At(11000, [] { TypeText("abc"); });
  clock.At(11500, [] { Press(Qt::Key_Left); });
  clock.At(12000, [] { Press(Qt::Key_Tab); });
  clock.At(12500, [] { Press(Qt::Key_Escape); });
  clock.At(13000, [&] {
    open = email->IsShowing();
    text = email->Edit4->text();
    selected = email->Edit4->selectedText();
  });
  clock.At(13100, [] { Type('x'); });
  OpenEmail(10000, 14000);
  EXPECT_TRUE(open);
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(selected, "");
  EXPECT_EQ(email->Edit4->text(), "abxc");
}

TEST_F(EmailTest, ClosingFromTheTitleBarReturnsToTheEditorWhichClosesToo) {
  clock.At(11000, [] { TypeText("maria@exemplo.com"); });
  clock.At(12000, [] { email->close(); });
  OpenEmail();
  EXPECT_EQ(clock.Now(), 12000u);
  EXPECT_FALSE(Texto->IsShowing());
  EXPECT_TRUE(mail.urls.isEmpty());  // only Enter sends
}

TEST_F(EmailTest, OpenedDuringTheEditorsAnnouncementTheEditorClosesOnceItHasEnded) {
  bool editorOpenAfterEmail = false;
  clock.At(3000, [] { Press(Qt::Key_Return); });
  clock.At(4500, [&] { editorOpenAfterEmail = Texto->IsShowing(); });
  OpenEmail(2500);
  EXPECT_TRUE(editorOpenAfterEmail);
  EXPECT_EQ(EditorFiles(), kAnnouncement);
  EXPECT_EQ(clock.Now(), 6000u);
  EXPECT_FALSE(Texto->IsShowing());
}

struct MailCase {
  const char* what;
  const char* address;  // typed over the selected field text; nullptr: the field untouched
  const char* text;     // the editor's text; nullptr: untouched
  const char* url;      // nullptr: nothing is handed over
  const char* body;     // the body the mail program reads
};
void PrintTo(const MailCase& c, std::ostream* os) { *os << c.what; }

class EmailSendTest : public EmailTest, public ::testing::WithParamInterface<MailCase> {};

TEST_P(EmailSendTest, EnterHandsTheEditorsTextToTheMailProgramWhenTheFieldHoldsAnAddress) {
  const MailCase& c = GetParam();
  if (c.text) Texto->Memo1->setPlainText(QString::fromUtf8(c.text));
  if (c.address) clock.At(11000, [&] { TypeText(QString::fromUtf8(c.address)); });
  clock.At(12000, [] { Press(Qt::Key_Return); });
  OpenEmail();
  EXPECT_FALSE(Texto->IsShowing());
  if (!c.url) {
    EXPECT_TRUE(mail.urls.isEmpty());
    return;
  }
  ASSERT_EQ(mail.urls.size(), 1);
  const QUrl& url = mail.urls[0];
  EXPECT_EQ(url.toEncoded().toStdString(), c.url);
  EXPECT_EQ(url.scheme(), "mailto");
  EXPECT_EQ(url.path(QUrl::FullyDecoded), QString::fromUtf8(c.address));
  const QUrlQuery query(url);
  ASSERT_EQ(query.queryItems().size(), 1);
  EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), QString::fromUtf8(c.body));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, EmailSendTest,
    ::testing::Values(
        MailCase{"the untouched text", "maria@exemplo.com", nullptr,
                 "mailto:maria@exemplo.com?body=Digite%20Seu%20Texto%20Aqui...%0D%0A", "Digite Seu Texto Aqui...\r\n"},
        MailCase{"delimiters, percent, line breaks and accents", "maria@exemplo.com",
                 "a&b?c%d=e#f\nol\xC3\xA1 a\xC3\xA7\xC3\xA3o",
                 "mailto:maria@exemplo.com?body=a%26b%3Fc%25d%3De%23f%0D%0Aol%C3%A1%20a%C3%A7%C3%A3o",
                 "a&b?c%d=e#f\r\nol\xC3\xA1 a\xC3\xA7\xC3\xA3o"},
        MailCase{"an address that tries to add a header", "a@b?cc=x@y", "t", nullptr, nullptr},
        MailCase{"an address with delimiters stays one recipient", "a&cc=x@y.z", "t",
                 "mailto:a%26cc%3Dx@y.z?body=t", "t"},
        MailCase{"empty text", "a@b.c", "", "mailto:a@b.c?body=", ""},
        MailCase{"the field's own prompt is no address", nullptr, "t", nullptr, nullptr},
        MailCase{"no at sign", "maria", "t", nullptr, nullptr},
        MailCase{"a space in it", "maria @exemplo.com", "t", nullptr, nullptr}));
