#include "Unit3.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QUrl>

#include "Application.h"
#include "EventPump.h"
#include "MailDesktop.h"
#include "MailLink.h"
#include "Unit2.h"

Temail* email = nullptr;

namespace {
const FontSpec kInstructionFont{"Arial Black", 43};
const FontSpec kCaptionFont{"Arial Black", 27};
const FontSpec kFieldFont{"Arial", 35};

const char* const kInitialText = "Digite o e-mail do destinatário";

// The address as the failure box quotes it: a long one shortened, so the box still fits on the screen.
QString Quoted(const QString& address) {
  constexpr qsizetype kShown = 60;
  return u'"' + (address.size() > kShown ? address.left(kShown) + QChar(0x2026) : address) + u'"';
}
}  // namespace

Temail::Temail(Services& services, QWidget* parent)
    : Screen(parent, QString::fromUtf8("Enviar e-mail"), TitleButtons::MinimizeMaximize),
      desktop_(&MailDesktop::System()),
      pump_(services.pump),
      speech_(services.synthesizer, Texto->Prompts(), services.pump) {
  setObjectName("email");
  setAccessibleName(QString::fromUtf8("Endereço de e-mail"));
  QWidget* client = Client();
  Label1 = AddLabel(client, "Label1", {152, 96, 656, 60}, "Preencha o campo abaixo e", kInstructionFont);
  Label2 = AddLabel(client, "Label2", {134, 176, 729, 60}, "e pressione ENTER para enviar", kInstructionFont);
  Label5 = AddLabel(client, "Label5", {398, 312, 182, 38}, QString::fromUtf8("Destinatário"), kCaptionFont);
  Edit4 = AddEdit(client, "Edit4", {104, 374, 793, 48}, QString::fromUtf8(kInitialText), kFieldFont);

  Label5->setBuddy(Edit4);
  Edit4->setAccessibleName(QString::fromUtf8("Endereço de e-mail do destinatário"));
  Edit4->setAccessibleDescription("Preencha o campo e pressione ENTER para enviar");

  // The only screen without a player: the field speaks on the editor's, with the editor's echo.
  SetFieldVoice(Edit4, {editspeech::Echo::UpperCased, &Texto->Prompts(), &Texto->MediaPlayer1, &speech_});
  Edit4->installEventFilter(this);
  SetKeyPressHandler(Edit4, [this](std::uint8_t& key) { Edit4KeyPress(key); });
}

void Temail::Edit4Click() { Edit4->clear(); }

void Temail::Edit4KeyPress(std::uint8_t& key) {
  if (key != 13) return;
  key = 0;  // Enter hands over or closes; the field has nothing to do with it
  if (handingOver_) return;
  const QString address = maillink::TrimmedAddress(Edit4->text());
  // An empty or untouched field is the keyboard's way out: no message, just close.
  if (!address.isEmpty() && address != QString::fromUtf8(kInitialText) && !HandOverMessage(address)) return;
  Close();
}

bool Temail::HandOverMessage(const QString& address) {
  if (!maillink::IsEmailAddress(address)) {
    Refuse("Endereco invalido.mp3",
           QString::fromUtf8("Endereço inválido: %1. Digite um endereço de e-mail como nome@exemplo.com.br "
                             "e pressione ENTER.")
               .arg(Quoted(address)));
    return false;
  }
  if (desktop_->MailHandler() == MailDesktop::Handler::Missing) {
    Refuse("Programa de e-mail nao encontrado.mp3",
           QString::fromUtf8("Programa de e-mail não encontrado: nenhum programa deste computador abre "
                             "mensagens de e-mail. A mensagem não foi enviada."));
    return false;
  }
  const QString text = QString::fromStdString(Texto->TextUtf8());
  const maillink::Message message = maillink::ComposeMessage(address, text);
  const std::unique_ptr<MailDesktop::Launch> launch = desktop_->Open(QUrl::fromEncoded(message.url, QUrl::StrictMode));
  if (!launch) {
    Refuse("Programa de e-mail nao encontrado.mp3",
           QString::fromUtf8("Programa de e-mail não encontrado: o programa de e-mail não pôde ser iniciado. "
                             "A mensagem não foi enviada."));
    return false;
  }
  // Too long for a link: the mail program opens with a note, and the whole text waits in the
  // clipboard, there before the mail program's window can be.
  if (message.textInClipboard) QGuiApplication::clipboard()->setText(text);
  const std::optional<int> status = AwaitLaunch(*launch);
  if (status && *status != 0) {
    Refuse("Programa de e-mail nao encontrado.mp3",
           QString::fromUtf8("Programa de e-mail não encontrado: o programa de e-mail não abriu a mensagem "
                             "(código %1). A mensagem não foi enviada.")
               .arg(*status));
    return false;
  }
  if (message.textInClipboard) {
    // The message is on its way: a prompt that fails is shown, and the screens still close.
    Application::Guarded(
        [] { Texto->Prompts().PlayPrompt("Texto copiado cole na mensagem.mp3", Texto->MediaPlayer1); });
  }
  return true;
}

std::optional<int> Temail::AwaitLaunch(MailDesktop::Launch& launch) {
  // Enter again while the launcher runs would start a second message.
  handingOver_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{handingOver_};
  Clock& clock = pump_.clock();
  const std::uint32_t start = clock.Ticks();
  bool announced = false;
  for (;;) {
    if (std::optional<int> status = launch.ExitStatus()) return status;
    const std::uint32_t waited = clock.Ticks() - start;
    // Still running at the bound: the launcher stays with the mail program, which has the message.
    if (waited >= kLaunchWaitMs) return std::nullopt;
    if (!announced && waited >= kSlowLaunchMs) {
      announced = true;
      Application::Guarded(
          [] { Texto->Prompts().PlayPromptNow("Abrindo programa de email.mp3", Texto->MediaPlayer1); });
    }
    const std::uint32_t until = announced ? kLaunchWaitMs : kSlowLaunchMs;
    pump_.WaitPumping(until - waited, [&launch] { return launch.ExitStatus().has_value(); });
  }
}

void Temail::Refuse(const char* prompt, const QString& message) {
  Texto->Prompts().PlayPrompt(prompt, Texto->MediaPlayer1);
  Application::ShowFailure(message);
}

bool Temail::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit4 && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && Edit4->rect().contains(mouse->position().toPoint())) Edit4Click();
  }
  return Screen::eventFilter(watched, event);
}
