// The e-mail address screen: silent but for its field, which is heard on the
// editor's player; its field's focus, selection and clicks across openings, Enter closing it and the editor after it, the new
// message handed to the desktop's mail program, and every way the hand-over
// can fail being heard and shown.
#include <QClipboard>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrlQuery>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "CharPrompts.h"
#include "EditorFixture.h"
#include "MailLink.h"
#include "Unit3.h"

// Runs the address screen on a simulated clock: a test queues keys, clicks and probes with
// clock.At, and OpenEmail then opens the screen and returns once the editor has closed. Whatever
// is to happen while the screens are up must therefore be queued first, and what the probes see
// goes into locals captured by reference and checked afterwards. The desktop's side is played by
// mail, set up before the opening, which records the links handed to it. The suites at the end do
// without all this: they put real scripts on PATH and wait in real time.
class EmailTest : public EditorTest {
 protected:
  // Opens the editor and, at opensAt, the address screen from its menu.
  void OpenEmail(std::uint32_t opensAt = 10000, std::uint32_t closeAt = 60000) {
    clock.At(opensAt, [] { Press(Qt::Key_V, Qt::AltModifier); });
    // Ends a test whose own events leave the screen open. The check skips the call when Enter or
    // the title bar has closed it already.
    clock.At(closeAt, [] {
      if (email->IsShowing()) email->Close();
    });
    // One millisecond after closeAt, so the address screen is closed first and the editor follows
    // it by itself rather than by this limit.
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
  // Typed over the selection, the key replaces the whole prompt; had the prompt not been selected,
  // the field would hold more than "m".
  clock.At(12000, [] { Type('m'); });
  clock.At(12500, [&] { afterTyping = email->Edit4->text(); });
  OpenEmail();
  EXPECT_TRUE(focused);
  EXPECT_EQ(selected, QString::fromUtf8("Digite o e-mail do destinatário"));
  EXPECT_EQ(afterTyping, "m");
  EXPECT_EQ(email->windowTitle(), "Enviar e-mail");
}

// Nothing is opened here: the texts and names are read from the screen as the fixture leaves it.
TEST_F(EmailTest, TheScreenShowsItsLabelsWithAccessibleNames) {
  EXPECT_EQ(email->Label1->text(), "Preencha o campo abaixo e");
  EXPECT_EQ(email->Label2->text(), "e pressione ENTER para enviar");
  EXPECT_EQ(email->Label5->text(), QString::fromUtf8("Destinatário"));
  EXPECT_EQ(email->Edit4->accessibleName(), QString::fromUtf8("Endereço de e-mail do destinatário"));
  for (QWidget* label : {email->Label1, email->Label2, email->Label5}) EXPECT_FALSE(label->accessibleName().isEmpty());
}

TEST_F(EmailTest, OpensSilentlyItsFieldIsHeardOnTheEditorsPlayerAndEnterClosesItAndThenTheEditor) {
  bool emailModal = false;
  std::size_t playsBefore = 0;
  // Sampled after the opening at 10000 and before the first key at 11000, so a sound made by the
  // opening itself would be in the count.
  clock.At(10500, [&] {
    emailModal = QApplication::activeModalWidget() == email;
    playsBefore = media.plays().size();
  });
  clock.At(11000, [] { TypeText("maria@exemplo.com"); });
  clock.At(12000, [] { Press(Qt::Key_Return); });
  OpenEmail();
  EXPECT_TRUE(emailModal);
  EXPECT_EQ(playsBefore, kAnnouncement.size());  // opening it made no sound
  // Each key is echoed as in the editor, upper-cased; Enter itself says nothing.
  std::vector<std::string> echoes;
  // The expected echo goes through the same upper-casing as the editor's: an x, for one, is heard
  // as 88.mp3, the code of X.
  for (char c : std::string("maria@exemplo.com")) echoes.push_back(CharPromptName(UpperCaseChar(c)));
  EXPECT_EQ(Names(EditorPlaysFrom(11000)), echoes);
  // Counts the plays of all players, not just the editor's, so a sound made elsewhere would show
  // as well.
  EXPECT_EQ(media.plays().size(), playsBefore + echoes.size());
  // Time stands at the Enter: both screens closed at that very moment, without waiting for an echo
  // or for the close queued at 60000.
  EXPECT_EQ(clock.Now(), 12000u);
  EXPECT_FALSE(email->IsShowing());
  EXPECT_FALSE(Texto->IsShowing());
  EXPECT_EQ(email->Edit4->text(), "maria@exemplo.com");
  EXPECT_EQ(mail.urls.size(), 1);
  EXPECT_EQ(failureBoxes, 0);
}

TEST_F(EmailTest, LaterOpeningsKeepTheTextCaretAndSelection) {
  clock.At(11000, [] { TypeText("a@c"); });
  // Moves the caret from 3 to 2, between the @ and the c, a place that neither a fresh selection
  // nor a caret sent to the end could produce.
  clock.At(11500, [] { Press(Qt::Key_Left); });
  clock.At(12000, [] { Press(Qt::Key_Return); });
  OpenEmail();
  ASSERT_FALSE(email->IsShowing());
  int cursor = -1;
  bool selection = true;
  clock.At(30000, [&] {
    cursor = email->Edit4->cursorPosition();
    selection = email->Edit4->hasSelectedText();
  });
  // At caret 2 of "a@c" this gives "a@xc" with the caret at 3; the Shift+Left that follows then
  // selects just the x, which the third opening must still find selected.
  clock.At(30500, [] { Type('x'); });
  clock.At(31000, [] { Press(Qt::Key_Left, Qt::ShiftModifier); });
  clock.At(31500, [] { Press(Qt::Key_Return); });
  // The clock runs on from the first opening, so each later opening needs times after the previous
  // one's end.
  OpenEmail(29000);
  EXPECT_EQ(cursor, 2);
  EXPECT_FALSE(selection);
  EXPECT_EQ(email->Edit4->text(), "a@xc");
  QString selectedThird;
  clock.At(50000, [&] { selectedThird = email->Edit4->selectedText(); });
  OpenEmail(49000);
  EXPECT_EQ(selectedThird, "x");
}

TEST_F(EmailTest, EveryClickEmptiesTheField) {
  // The question marks tell a probe that never ran from a field that was really emptied.
  QString afterFirstClick = "?", afterSecondClick = "?";
  clock.At(11000, [] { QTest::mouseClick(email->Edit4, Qt::LeftButton); });
  clock.At(11500, [&] { afterFirstClick = email->Edit4->text(); });
  clock.At(12000, [] { TypeText("maria@exemplo.com"); });
  // The first click falls on the selected prompt, this one on a typed address: both are wiped, so
  // the emptying does not depend on what the field holds.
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
  // Puts the caret at 2 in "abc". The x typed after Tab and Esc must land there, giving "abxc",
  // which shows that neither focus nor caret moved and that nothing was selected.
  clock.At(11500, [] { Press(Qt::Key_Left); });
  clock.At(12000, [] { Press(Qt::Key_Tab); });
  clock.At(12500, [] { Press(Qt::Key_Escape); });
  clock.At(13000, [&] {
    open = email->IsShowing();
    text = email->Edit4->text();
    selected = email->Edit4->selectedText();
  });
  clock.At(13100, [] { Type('x'); });
  // No key in this test closes the screen, so the close is brought forward to just after the last
  // one.
  OpenEmail(10000, 14000);
  EXPECT_TRUE(open);
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(selected, "");
  EXPECT_EQ(email->Edit4->text(), "abxc");
}

TEST_F(EmailTest, ClosingFromTheTitleBarReturnsToTheEditorWhichClosesToo) {
  clock.At(11000, [] { TypeText("maria@exemplo.com"); });
  // This is QWidget's close(), the way a title bar closes a window, not the screen's own Close()
  // that OpenEmail uses.
  clock.At(12000, [] { email->close(); });
  OpenEmail();
  EXPECT_EQ(clock.Now(), 12000u);
  EXPECT_FALSE(Texto->IsShowing());
  EXPECT_TRUE(mail.urls.isEmpty());  // only Enter sends
}

TEST_F(EmailTest, OpenedDuringTheEditorsAnnouncementTheEditorClosesOnceItHasEnded) {
  bool editorOpenAfterEmail = false;
  // The field still holds its own prompt, so this Enter leaves without a message and no prompt of
  // the address screen mixes with the announcement.
  clock.At(3000, [] { Press(Qt::Key_Return); });
  // The address screen has been gone since 3000, yet the editor must still be up here, as its
  // announcement runs until 6000.
  clock.At(4500, [&] { editorOpenAfterEmail = Texto->IsShowing(); });
  OpenEmail(2500);
  EXPECT_TRUE(editorOpenAfterEmail);
  // The announcement is heard whole and alone: opening and closing the address screen neither cut
  // it short nor added to it.
  EXPECT_EQ(EditorFiles(), kAnnouncement);
  EXPECT_EQ(clock.Now(), 6000u);
  EXPECT_FALSE(Texto->IsShowing());
}

TEST_F(EmailTest, TheControlsAndTitleBarAreAsDrawn) {
  struct Control {
    QWidget* widget;
    QPoint place;
    QSize size;  // labels size themselves to their text; an empty size is not compared
    const char* face;
    int pixels;
  };
  for (const Control& c : {Control{email->Label1, {152, 96}, {}, "Arial Black", 43},
                           Control{email->Label2, {134, 176}, {}, "Arial Black", 43},
                           Control{email->Label5, {398, 312}, {}, "Arial Black", 27},
                           Control{email->Edit4, {104, 374}, {793, 48}, "Arial", 35}}) {
    // Names the control in a failure message, since the four share the same checks.
    SCOPED_TRACE(c.widget->objectName().toStdString());
    // The positions below are relative to the parent, so they hold only if it is the client area.
    EXPECT_EQ(c.widget->parentWidget(), email->Client());
    EXPECT_EQ(c.widget->pos(), c.place);
    // A size given as {} is QSize's default of -1 by -1, which isEmpty() reports as empty, so only
    // the field's 793 by 48 is compared.
    if (!c.size.isEmpty()) {
      EXPECT_EQ(c.widget->size(), c.size);
    }
    EXPECT_EQ(c.widget->font().family(), c.face);
    EXPECT_EQ(c.widget->font().pixelSize(), c.pixels);
  }
  EXPECT_EQ(email->Edit4->text(), QString::fromUtf8("Digite o e-mail do destinatário"));
  const Qt::WindowFlags flags = email->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
}

// One message that goes out. The link is checked twice, as the exact encoded text in url and
// decoded again in body, so that a wrong escape and a wrong line break are told apart.
struct SentCase {
  const char* what;
  const char* address;  // typed over the selected field text
  const char* text;     // the editor's text; nullptr: untouched
  const char* url;
  const char* body;     // the body the mail program reads
};
// GoogleTest finds this by argument lookup and prints the description in place of the structure's
// raw bytes.
void PrintTo(const SentCase& c, std::ostream* os) { *os << c.what; }

class EmailSentTest : public EmailTest, public ::testing::WithParamInterface<SentCase> {};

TEST_P(EmailSentTest, EnterHandsTheEditorsTextToTheMailProgramAndCloses) {
  const SentCase& c = GetParam();
  // A null text leaves the editor's initial text in place, while "" really empties it; the two
  // expect different bodies.
  if (c.text) Texto->Memo1->setPlainText(QString::fromUtf8(c.text));
  clock.At(11000, [&] { TypeText(QString::fromUtf8(c.address)); });
  clock.At(12000, [] { Press(Qt::Key_Return); });
  OpenEmail();
  EXPECT_EQ(clock.Now(), 12000u);
  EXPECT_FALSE(email->IsShowing());
  EXPECT_FALSE(Texto->IsShowing());
  EXPECT_EQ(failureBoxes, 0);
  // The address is typed in one go at 11000 and its echoes start then, so 11001 is the first
  // moment that leaves them out.
  EXPECT_TRUE(EditorPlaysFrom(11001).empty());  // after the address's echoes, nothing
  ASSERT_EQ(mail.urls.size(), 1);
  const QUrl& url = mail.urls[0];
  EXPECT_EQ(url.toEncoded().toStdString(), c.url);
  EXPECT_EQ(url.scheme(), "mailto");
  // Decoding the path gives back the whole trimmed address, even where its delimiters had to be
  // escaped.
  EXPECT_EQ(url.path(QUrl::FullyDecoded), maillink::TrimmedAddress(QString::fromUtf8(c.address)));
  const QUrlQuery query(url);
  // A single item means that no & of the text or the address was read as the start of another
  // header.
  ASSERT_EQ(query.queryItems().size(), 1);
  EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), QString::fromUtf8(c.body));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, EmailSentTest,
    ::testing::Values(
        SentCase{"the untouched text", "maria@exemplo.com", nullptr,
                 "mailto:maria@exemplo.com?body=Digite%20Seu%20Texto%20Aqui...%0D%0A", "Digite Seu Texto Aqui...\r\n"},
        SentCase{"delimiters, percent, line breaks and accents", "maria@exemplo.com",
                 "a&b?c%d=e#f\nol\xC3\xA1 a\xC3\xA7\xC3\xA3o",
                 "mailto:maria@exemplo.com?body=a%26b%3Fc%25d%3De%23f%0D%0Aol%C3%A1%20a%C3%A7%C3%A3o",
                 "a&b?c%d=e#f\r\nol\xC3\xA1 a\xC3\xA7\xC3\xA3o"},
        SentCase{"an address with delimiters stays one recipient", "a&cc=x@y.z", "t",
                 "mailto:a%26cc%3Dx@y.z?body=t", "t"},
        SentCase{"empty text", "a@b.c", "", "mailto:a@b.c?body=", ""},
        SentCase{"spaces around the address", "  maria@exemplo.com ", "t", "mailto:maria@exemplo.com?body=t", "t"},
        SentCase{"non-breaking spaces around the address", "\xC2\xA0maria@exemplo.com\xC2\xA0", "t",
                 "mailto:maria@exemplo.com?body=t", "t"}));

// One way to fail. The stages are passed in order, address, handler, start, exit status, and a
// case sets just one of them to fail, so the prompt and the box can come from that stage alone.
struct FailedCase {
  const char* what;
  const char* address;  // typed over the selected field text
  MailDesktop::Handler handler;
  bool starts;
  const char* prompt;  // heard on the editor's player
  const char* box;     // UTF-8
  bool handedOver;     // the link reached the desktop (and its launch failed)
  // Last and with a default, so the cases that fail before a launcher has run can leave it out.
  int exitStatus = 0;  // the launcher's, when it starts
};
void PrintTo(const FailedCase& c, std::ostream* os) { *os << c.what; }

class EmailFailedTest : public EmailTest, public ::testing::WithParamInterface<FailedCase> {};

// Each failure is heard, then shown; the screen stays open on its text and
// the editor keeps its own, so the user can correct and send again.
TEST_P(EmailFailedTest, IsHeardAndShownAndTheScreenStaysOpenWithItsText) {
  const FailedCase& c = GetParam();
  mail.handler = c.handler;
  mail.starts = c.starts;
  mail.exitStatus = c.exitStatus;
  Texto->Memo1->setPlainText("meu texto");
  // What had been heard when the box came up: the prompt comes first.
  std::vector<std::string> heardBeforeBox;
  // Runs at the moment the box is raised. Taking the plays heard so far is what proves the order;
  // after OpenEmail returns, prompt and box could no longer be told apart in time.
  Application::SetFailureHook([&](const QString& text) {
    heardBeforeBox = Names(EditorPlaysFrom(11001));  // after the address's echoes
    failureTexts << text;
  });
  bool emailOpen = false, editorOpen = false;
  QString field;
  clock.At(11000, [&] { TypeText(QString::fromUtf8(c.address)); });
  clock.At(12000, [] { Press(Qt::Key_Return); });
  clock.At(14000, [&] {
    // Two seconds after the Enter, with the failure over, the address screen must be the active
    // modal window again, not merely visible.
    emailOpen = QApplication::activeModalWidget() == email;
    editorOpen = Texto->IsShowing();
    field = email->Edit4->text();
  });
  OpenEmail(10000, 15000);
  EXPECT_TRUE(emailOpen);
  EXPECT_TRUE(editorOpen);
  // The field keeps the address exactly as typed, leading space included, although the box quotes
  // it trimmed.
  EXPECT_EQ(field, QString::fromUtf8(c.address));
  EXPECT_EQ(Texto->Memo1->toPlainText(), "meu texto");
  const auto plays = EditorPlaysFrom(11001);  // after the address's echoes
  ASSERT_EQ(Names(plays), std::vector<std::string>{c.prompt});
  // The prompt starts at the Enter itself, since the address's echoes do not hold it back.
  EXPECT_EQ(plays[0].start, 12000u);
  EXPECT_EQ(failureTexts, QStringList{QString::fromUtf8(c.box)});
  EXPECT_EQ(heardBeforeBox, std::vector<std::string>{c.prompt});
  EXPECT_EQ(mail.urls.size(), c.handedOver ? 1 : 0);
}

// The refused addresses come with a desktop that would accept them, so the address check alone
// stops them, before any link is handed over. In " maria @exemplo.com" the outer space is trimmed
// and the inner one refused. A launcher that starts but ends with 4, 3 or -1 has had the link, so
// handedOver is true there even though the message counts as not sent.
INSTANTIATE_TEST_SUITE_P(
    Failures, EmailFailedTest,
    ::testing::Values(
        FailedCase{"no at sign", "maria", MailDesktop::Handler::Found, true, "Endereco invalido.mp3",
                   "Endereço inválido: \"maria\". Digite um endereço de e-mail como nome@exemplo.com.br e pressione "
                   "ENTER.",
                   false},
        FailedCase{"a space inside", " maria @exemplo.com", MailDesktop::Handler::Found, true,
                   "Endereco invalido.mp3",
                   "Endereço inválido: \"maria @exemplo.com\". Digite um endereço de e-mail como nome@exemplo.com.br "
                   "e pressione ENTER.",
                   false},
        FailedCase{"an address that tries to add a header", "a@b?cc=x@y", MailDesktop::Handler::Found, true,
                   "Endereco invalido.mp3",
                   "Endereço inválido: \"a@b?cc=x@y\". Digite um endereço de e-mail como nome@exemplo.com.br e "
                   "pressione ENTER.",
                   false},
        FailedCase{"no mail program on the desktop", "maria@exemplo.com", MailDesktop::Handler::Missing, true,
                   "Programa de e-mail nao encontrado.mp3",
                   "Programa de e-mail não encontrado: nenhum programa deste computador abre mensagens de e-mail. A "
                   "mensagem não foi enviada.",
                   false},
        FailedCase{"the launch fails", "maria@exemplo.com", MailDesktop::Handler::Found, false,
                   "Programa de e-mail nao encontrado.mp3",
                   "Programa de e-mail não encontrado: o programa de e-mail não pôde ser iniciado. A mensagem não foi "
                   "enviada.",
                   true},
        FailedCase{"the desktop cannot tell and the launch fails", "maria@exemplo.com",
                   MailDesktop::Handler::Unknown, false, "Programa de e-mail nao encontrado.mp3",
                   "Programa de e-mail não encontrado: o programa de e-mail não pôde ser iniciado. A mensagem não foi "
                   "enviada.",
                   true},
        FailedCase{"the launcher finds no program to run", "maria@exemplo.com", MailDesktop::Handler::Found, true,
                   "Programa de e-mail nao encontrado.mp3",
                   "Programa de e-mail não encontrado: o programa de e-mail não abriu a mensagem (código 4). A "
                   "mensagem não foi enviada.",
                   true, 4},
        FailedCase{"the mail program refuses the link", "maria@exemplo.com", MailDesktop::Handler::Unknown, true,
                   "Programa de e-mail nao encontrado.mp3",
                   "Programa de e-mail não encontrado: o programa de e-mail não abriu a mensagem (código 3). A "
                   "mensagem não foi enviada.",
                   true, 3},
        FailedCase{"the launcher crashes", "maria@exemplo.com", MailDesktop::Handler::Found, true,
                   "Programa de e-mail nao encontrado.mp3",
                   "Programa de e-mail não encontrado: o programa de e-mail não abriu a mensagem (código -1). A "
                   "mensagem não foi enviada.",
                   true, -1}));

// A launcher that takes its time: the screen stays up and answers keys, says
// the mail program is opening, and what it ends with decides.
struct SlowLaunchCase {
  const char* what;
  // Counted from the Enter at 12000, which starts the launcher.
  std::uint32_t runsMs;
  int exitStatus;
  std::vector<std::string> heard;  // on the editor's player, from the Enter on, after the keys' echoes
  std::uint32_t closesAt;          // 0: the screens stay open
};
void PrintTo(const SlowLaunchCase& c, std::ostream* os) { *os << c.what; }

class EmailSlowLaunchTest : public EmailTest, public ::testing::WithParamInterface<SlowLaunchCase> {};

// The keys at 12500, 12600 and 12700 and the probe at 12900 all fall before the earliest end,
// 12950, so each case meets them while the launcher still runs.
TEST_P(EmailSlowLaunchTest, TheScreenWaitsAnsweringKeysAndTheStatusDecides) {
  const SlowLaunchCase& c = GetParam();
  mail.runsMs = c.runsMs;
  mail.exitStatus = c.exitStatus;
  bool openWhileWaiting = false;
  clock.At(11000, [] { TypeText("maria@exemplo.com"); });
  clock.At(12000, [] { Press(Qt::Key_Return); });
  clock.At(12500, [] { Press(Qt::Key_Return); });  // a second Enter starts no second message
  clock.At(12600, [] { Press(Qt::Key_End); });
  clock.At(12700, [] { Type('x'); });
  clock.At(12900, [&] { openWhileWaiting = QApplication::activeModalWidget() == email && Texto->IsShowing(); });
  // Both screens are up just before they are to close; the test's time ends when they do.
  bool upBefore = false, upLater = false;
  // With closesAt at 12950 this looks at 12949, so closing even a millisecond early is caught.
  // When the screens stay open it looks at 19999.
  clock.At((c.closesAt ? c.closesAt : 20000) - 1, [&] { upBefore = email->IsShowing() && Texto->IsShowing(); });
  // Reached only if the screens outlive the launch; otherwise upLater keeps its false.
  clock.At(20000, [&] { upLater = email->IsShowing() && Texto->IsShowing(); });
  OpenEmail(10000, 30000);
  EXPECT_TRUE(openWhileWaiting);
  EXPECT_EQ(email->Edit4->text(), "maria@exemplo.comx");  // typed while the launcher ran
  // The launch under way swallows the second Enter: one link, although Enter was pressed twice.
  EXPECT_EQ(mail.urls.size(), 1);
  // The keys typed meanwhile are heard as they come (End, then the x's echo), before what the launch says.
  std::vector<std::string> heard{"Fim do texto.mp3", "88.mp3"};
  heard.insert(heard.end(), c.heard.begin(), c.heard.end());
  EXPECT_EQ(Names(EditorPlaysFrom(12000)), heard);
  EXPECT_TRUE(upBefore);
  EXPECT_EQ(upLater, c.closesAt == 0);
  // A successful launch ends the test at its own close; a failed one leaves the screens up until
  // the close queued at 30000.
  EXPECT_EQ(clock.Now(), c.closesAt ? c.closesAt : 30000u);
  EXPECT_EQ(failureBoxes, c.closesAt ? 0 : 1);
}

// A launcher that ends in time closes the screens at 12000 plus its run: 950 gives 12950 and 2500
// gives 14500. One that outlasts kLaunchWaitMs counts as a success without any status, so the
// screens close at that bound. The failing case is heard twice, first opening and then not found.
// The tests are named by index because GoogleTest allows no spaces in names.
INSTANTIATE_TEST_SUITE_P(
    Launchers, EmailSlowLaunchTest,
    ::testing::Values(
        SlowLaunchCase{"ends well before it is slow", 950, 0, {}, 12950},
        SlowLaunchCase{"ends well after it is said to be opening", 2500, 0, {"Abrindo programa de email.mp3"}, 14500},
        SlowLaunchCase{"still runs at the bound: the mail program has it", 100000, 0,
                       {"Abrindo programa de email.mp3"}, 12000 + Temail::kLaunchWaitMs},
        SlowLaunchCase{"fails after it is said to be opening", 2500, 4,
                       {"Abrindo programa de email.mp3", "Programa de e-mail nao encontrado.mp3"}, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(EmailTest, AnAddressRefusedCanBeCorrectedAndSent) {
  clock.At(11000, [] { TypeText("maria"); });
  clock.At(12000, [] { Press(Qt::Key_Return); });
  // The refusal left the caret at the end and nothing selected, so these keys complete "maria"
  // instead of replacing it.
  clock.At(14000, [] { TypeText("@exemplo.com"); });
  clock.At(15000, [] { Press(Qt::Key_Return); });
  OpenEmail();
  EXPECT_EQ(clock.Now(), 15000u);
  EXPECT_FALSE(Texto->IsShowing());
  // The one box belongs to the refusal at 12000; the second Enter raises none.
  EXPECT_EQ(failureBoxes, 1);
  ASSERT_EQ(mail.urls.size(), 1);
  EXPECT_EQ(mail.urls[0].path(), "maria@exemplo.com");
}

TEST_F(EmailTest, WhenTheDesktopCannotTellTheLaunchDecides) {
  mail.handler = MailDesktop::Handler::Unknown;
  clock.At(11000, [] { TypeText("maria@exemplo.com"); });
  clock.At(12000, [] { Press(Qt::Key_Return); });
  OpenEmail();
  // The desktop is asked once, and an answer of Unknown does not stop the launch as Missing would.
  EXPECT_EQ(mail.asked, 1);
  EXPECT_EQ(mail.urls.size(), 1);
  EXPECT_FALSE(Texto->IsShowing());
  EXPECT_EQ(failureBoxes, 0);
}

// One way to leave the field with nothing to send. A plain function pointer is enough, as the
// lambdas reach the screen through a global and capture nothing.
struct WayOutCase {
  const char* what;
  void (*prepare)();
};
void PrintTo(const WayOutCase& c, std::ostream* os) { *os << c.what; }

class EmailWayOutTest : public EmailTest, public ::testing::WithParamInterface<WayOutCase> {};

// Enter on an empty field, or on one that still holds its own prompt, is the way
// out: no message, no question to the desktop, no prompt; both screens close.
TEST_P(EmailWayOutTest, EnterClosesWithoutAMessage) {
  // GetParam() is static, so it can be called from a lambda that does not capture the test.
  clock.At(11000, [] { GetParam().prepare(); });
  clock.At(12000, [] { Press(Qt::Key_Return); });
  OpenEmail();
  EXPECT_EQ(clock.Now(), 12000u);
  EXPECT_FALSE(email->IsShowing());
  EXPECT_FALSE(Texto->IsShowing());
  EXPECT_TRUE(EditorPlaysFrom(11001).empty());  // after what was typed, nothing
  EXPECT_EQ(mail.asked, 0);
  EXPECT_TRUE(mail.urls.isEmpty());
  EXPECT_EQ(failureBoxes, 0);
}

// Non-breaking spaces count as blank too, both alone and around the prompt. The last case uses
// setText because the prompt has to come back with spaces around it, which typing over the
// selection would echo key by key. The descriptions serve as test names here and so hold letters
// only.
INSTANTIATE_TEST_SUITE_P(
    Fields, EmailWayOutTest,
    ::testing::Values(
        WayOutCase{"Untouched", [] {}},
        WayOutCase{"EmptiedByAClick", [] { QTest::mouseClick(email->Edit4, Qt::LeftButton); }},
        WayOutCase{"OnlySpaces", [] { QTest::keyClicks(email->Edit4, QString::fromUtf8(" \xC2\xA0 ")); }},
        WayOutCase{"ItsPromptWithSpaces",
                   [] { email->Edit4->setText(QString::fromUtf8(" Digite o e-mail do destinatário\u00A0")); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(EmailTest, ATextTooLongForALinkGoesWholeToTheClipboardAndTheMessageSaysSo) {
  QString text;
  while (text.size() <= maillink::kMaxLinkLength) text += QString::fromUtf8("Uma linha do texto, com acentuação.\n");
  Texto->Memo1->setPlainText(text);
  // A known earlier content, so that a copy that never happened cannot pass.
  QGuiApplication::clipboard()->setText("antes");
  clock.At(11000, [] { TypeText("maria@exemplo.com"); });
  clock.At(12000, [] { Press(Qt::Key_Return); });
  OpenEmail();
  EXPECT_FALSE(Texto->IsShowing());
  EXPECT_EQ(failureBoxes, 0);
  ASSERT_EQ(mail.urls.size(), 1);
  // The link carries a short notice in place of the text, built by the same functions the screen
  // is compared against.
  EXPECT_EQ(mail.urls[0].toEncoded(), maillink::MailtoUrl("maria@exemplo.com", maillink::ClipboardBody()));
  QString expected = text;
  // The clipboard gets the same CR LF line breaks as a link's body, while the editor's own text
  // keeps its plain newlines.
  expected.replace(u'\n', QStringLiteral("\r\n"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);  // the whole text, not cut
  EXPECT_EQ(Texto->Memo1->toPlainText(), text);
  const auto plays = EditorPlaysFrom(11001);  // after the address's echoes
  ASSERT_EQ(Names(plays), std::vector<std::string>{"Texto copiado cole na mensagem.mp3"});
  EXPECT_EQ(plays[0].start, 12000u);
}

TEST_F(EmailTest, ALongParagraphGoesToTheClipboardWithoutItsPiecesBreaks) {
  QString paragraph;
  // Numbered words make a lost, repeated or misplaced piece visible in the comparison.
  for (int i = 1; paragraph.size() < 12000; ++i) paragraph += QStringLiteral("palavra%1 ").arg(i);
  Texto->Memo1->SetText(paragraph);
  // Without several blocks the test would prove nothing, as there would be no breaks between
  // pieces to leave out.
  ASSERT_GT(Texto->Memo1->blockCount(), 1);  // held in pieces
  clock.At(11000, [] { TypeText("maria@exemplo.com"); });
  clock.At(12000, [] { Press(Qt::Key_Return); });
  OpenEmail();
  ASSERT_EQ(mail.urls.size(), 1);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), paragraph);
}

// The system's own desktop on Linux asks xdg-mime; here a stand-in script on
// PATH answers as a desktop with, or without, a mail program would.
#ifndef _WIN32
struct XdgMimeCase {
  const char* what;
  const char* script;  // nullptr: no xdg-mime at all
  MailDesktop::Handler handler;
};
void PrintTo(const XdgMimeCase& c, std::ostream* os) { *os << c.what; }

class SystemMailDesktopTest : public ::testing::TestWithParam<XdgMimeCase> {};

TEST_P(SystemMailDesktopTest, AsksXdgMimeForTheMailtoHandler) {
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  const XdgMimeCase& c = GetParam();
  // With no script the directory stays empty, and as it is all of PATH, no xdg-mime of the machine
  // can answer instead.
  if (c.script) {
    QFile script(bin.filePath("xdg-mime"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QByteArray("#!/bin/sh\n") + c.script + "\n");
    script.close();
    // Without the execute permission the script could not be started.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  const QByteArray path = qgetenv("PATH");
  // PATH now holds the test's directory alone. The script still runs, since its first line names
  // the shell by its full path and its commands are built into the shell.
  qputenv("PATH", QFile::encodeName(bin.path()));
  const MailDesktop::Handler handler = MailDesktop::System().MailHandler();
  // Put back before the check, so that the rest of the process looks programs up as usual.
  qputenv("PATH", path);
  EXPECT_EQ(handler, c.handler);
}

// The first script answers only to exactly the expected arguments. Success with no output means
// there is no mail program; a failing or absent xdg-mime tells nothing and gives Unknown, which
// still lets the launch be tried.
INSTANTIATE_TEST_SUITE_P(
    Desktops, SystemMailDesktopTest,
    ::testing::Values(
        XdgMimeCase{"AMailProgram",
                    "[ \"$*\" = 'query default x-scheme-handler/mailto' ] && echo correio.desktop",
                    MailDesktop::Handler::Found},
        XdgMimeCase{"NoMailProgram", "exit 0", MailDesktop::Handler::Missing},
        XdgMimeCase{"XdgMimeFails", "echo erro >&2; exit 4", MailDesktop::Handler::Unknown},
        XdgMimeCase{"NoXdgMime", nullptr, MailDesktop::Handler::Unknown}),
    [](const auto& info) { return std::string(info.param.what); });
#endif

#ifndef _WIN32
// The system's launch on Linux starts xdg-open; here a stand-in script on PATH
// writes down its arguments and ends as a desktop's launcher would.
struct XdgOpenCase {
  const char* what;
  const char* exit;  // the script's last line; nullptr: no xdg-open at all
  // Empty when nothing was started, which is different from a status of 0.
  std::optional<int> status;
  bool starts;
};
void PrintTo(const XdgOpenCase& c, std::ostream* os) { *os << c.what; }

class SystemMailLaunchTest : public ::testing::TestWithParam<XdgOpenCase> {};

TEST_P(SystemMailLaunchTest, StartsXdgOpenWithTheLinkAsOneArgumentAndReportsItsStatus) {
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  const XdgOpenCase& c = GetParam();
  const QString arguments = bin.filePath("arguments");
  if (c.exit) {
    QFile script(bin.filePath("xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Writes the number of arguments and then the first one, each on its own line, before ending
    // as the case says.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + QFile::encodeName(arguments) + "'\n" + c.exit + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // Characters a shell would act on reach the launcher as they are.
  const QUrl url = QUrl::fromEncoded("mailto:a@b.c?body=%24(touch%20x)%3B%20%60id%60%20%26%26%20'%22", QUrl::StrictMode);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(bin.path()));
  std::unique_ptr<MailDesktop::Launch> launch = MailDesktop::System().Open(url);
  qputenv("PATH", path);
  // A launcher that cannot be started is reported by a null launch, not by a status.
  ASSERT_EQ(launch != nullptr, c.starts);
  if (!launch) return;
  // A real process: wait for its end as the screen does, by dispatching events.
  std::optional<int> status;
  // Real time, as a real process does not follow the simulated clock; it keeps a launcher that
  // never ends from hanging the test.
  QDeadlineTimer deadline(30000);
  // The loop tests whether a status has arrived, not its value, so an exit with 0 ends it as well.
  while (!(status = launch->ExitStatus()) && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(status, c.status);
  QFile written(arguments);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // The 1 shows that the link arrived as a single argument, the second line that it was not
  // altered on its way.
  EXPECT_EQ(written.readAll(), "1\n" + url.toEncoded() + "\n");
}

// The script that kills itself has no exit code of its own and is reported as -1, the status the
// screen's crash case uses.
INSTANTIATE_TEST_SUITE_P(
    Launchers, SystemMailLaunchTest,
    ::testing::Values(XdgOpenCase{"Opens", "exit 0", 0, true}, XdgOpenCase{"NoProgramForTheLink", "exit 4", 4, true},
                      XdgOpenCase{"HandlerFails", "exit 3", 3, true},
                      XdgOpenCase{"Killed", "kill -9 $$", -1, true}, XdgOpenCase{"NoXdgOpen", nullptr, {}, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SystemMailLaunch, ALauncherLetGoWhileItRunsIsNotKilled) {
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  const QString mark = bin.filePath("ended");
  QFile script(bin.filePath("xdg-open"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // The script blocks on reading the pipe until the test writes to it, so it is certain to be
  // still running when the launch is let go.
  script.write("#!/bin/sh\nread line < '" + QFile::encodeName(bin.filePath("go")) + "'\ntouch '" +
               QFile::encodeName(mark) + "'\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The pipe must exist before the launcher starts, or its read would fail and it would run
  // straight on.
  ASSERT_EQ(::mkfifo(QFile::encodeName(bin.filePath("go")).constData(), 0600), 0);
  const QByteArray path = qgetenv("PATH");
  // The system's directories are kept this time because touch is a program of its own, not part of
  // the shell.
  qputenv("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
  std::unique_ptr<MailDesktop::Launch> launch = MailDesktop::System().Open(QUrl("mailto:a@b.c"));
  qputenv("PATH", path);
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->ExitStatus(), std::nullopt);
  launch.reset();  // the screen stops waiting
  // Let the launcher go on: it ends by itself, as a mail program started by it would run on.
  QFile go(bin.filePath("go"));
  // Opening a pipe for writing waits for its reader, so the test goes on only once the script has
  // reached its read.
  ASSERT_TRUE(go.open(QIODevice::WriteOnly));
  go.write("go\n");
  go.close();
  QDeadlineTimer deadline(30000);
  while (!QFile::exists(mark) && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // The mark is made after the read, so it can appear only if the script lived on after the launch
  // was dropped.
  EXPECT_TRUE(QFile::exists(mark));
}
#endif

