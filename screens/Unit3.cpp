#include "Unit3.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QMouseEvent>
#include <QUrl>

#include "MailLink.h"
#include "Unit2.h"

Temail* email = nullptr;

namespace {
const FontSpec kInstructionFont{"Arial Black", 43};
const FontSpec kCaptionFont{"Arial Black", 27};
const FontSpec kFieldFont{"Arial", 35};
}  // namespace

Temail::Temail(Services& services, QWidget* parent)
    : Screen(parent, QString::fromUtf8("Enviar e-mail"), TitleButtons::MinimizeMaximize) {
  (void)services;  // the only screen without a player
  setObjectName("email");
  QWidget* client = Client();
  Label1 = AddLabel(client, "Label1", {152, 96, 656, 60}, "Preencha o campo abaixo e", kInstructionFont);
  Label2 = AddLabel(client, "Label2", {134, 176, 729, 60}, "e pressione ENTER para enviar", kInstructionFont);
  Label5 = AddLabel(client, "Label5", {398, 312, 182, 38}, QString::fromUtf8("Destinatário"), kCaptionFont);
  Edit4 = AddEdit(client, "Edit4", {104, 374, 793, 48}, QString::fromUtf8("Digite o e-mail do destinatário"),
                  kFieldFont);

  Label1->setAccessibleName("Preencha o campo abaixo e");
  Label2->setAccessibleName("e pressione ENTER para enviar");
  Label5->setAccessibleName(QString::fromUtf8("Destinatário"));
  Label5->setBuddy(Edit4);
  Edit4->setAccessibleName(QString::fromUtf8("Endereço de e-mail do destinatário"));
  Edit4->setAccessibleDescription("Preencha o campo e pressione ENTER para enviar");

  Edit4->installEventFilter(this);
  SetKeyPressHandler(Edit4, [this](std::uint8_t& key) { Edit4KeyPress(key); });
}

void Temail::Edit4Click() { Edit4->clear(); }

void Temail::Edit4KeyPress(std::uint8_t& key) {
  if (key != 13) return;
  key = 0;  // Enter only closes; the field has nothing to do with it
  HandOverMessage();
  Close();
}

void Temail::HandOverMessage() {
  const std::string address = Edit4->text().toStdString();
  if (!maillink::IsEmailAddress(address)) return;
  const std::string url = maillink::MailtoUrl(address, Texto->TextUtf8());
  QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode));
}

bool Temail::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit4 && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && Edit4->rect().contains(mouse->position().toPoint())) Edit4Click();
  }
  return Screen::eventFilter(watched, event);
}
