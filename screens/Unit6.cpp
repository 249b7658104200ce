/*
 * Puts up fixed labels, starts a recording when the screen is activated and replaces it with a
 * silent one on the way out. The F key and a click on either of two labels take the same path:
 * play the silent recording, then close. The close event plays it once more if the screen is still
 * visible, which covers a close that came by neither path.
 */
#include "Unit6.h"

#include "Application.h"
#include "CharPrompts.h"

TForm6* Form6 = nullptr;

namespace {
const FontSpec kTitleFont{"Arial Black", 77};
const FontSpec kTextFont{"Arial", 37};
}  // namespace

// speech_ is built from prompts_, so prompts_ must stay declared before it in the class: members
// are initialised in declaration order.
TForm6::TForm6(Services& services, QWidget* parent)
    : Screen(parent, QString::fromUtf8("Ajuda - Vozinda"), TitleButtons::MinimizeMaximize),
      MediaPlayer1(services.media),
      prompts_(PromptSettings::Ajuda, services.pump, services.speech),
      speech_(services.synthesizer, prompts_, services.pump) {
  setObjectName("Form6");
  setAccessibleName("Ajuda");
  SetPromptPlayer(prompts_, MediaPlayer1, speech_);
  QWidget* client = Client();
  Label2 = AddLabel(client, "Label2", {123, 48, 746, 109}, "VOZINDA - Ajuda", kTitleFont);
  Label2->setAccessibleName(QString::fromUtf8("Título: VOZINDA - Ajuda"));
  Label3 = AddLabel(client, "Label3", {168, 344, 619, 42}, QString::fromUtf8("Você está ouvindo a sessão de ajuda."),
                    kTextFont);
  Label3->setAccessibleName(QString::fromUtf8("Você está ouvindo a sessão de ajuda. Clique para fechar."));
  Label1 = AddLabel(client, "Label1", {464, 600, 390, 42}, "Pressione F para fechar", kTextFont);
  Label1->setAccessibleName(QString::fromUtf8("Pressione F para fechar. Clique para fechar."));

  Label1->onClick = [this] { Label1Click(); };
  Label3->onClick = [this] { Label1Click(); };
}

void TForm6::FormActivate() { prompts_.PlayPromptNow("help_file.mp3", MediaPlayer1); }

void TForm6::FormKeyPress(std::uint8_t& key) {
  // Other keys make no sound, so a wrong key does not cut the help short.
  if (UpperCaseChar(key) != 'F') return;
  prompts_.PlayPromptNow("silencio.wav", MediaPlayer1);
  Close();
}

void TForm6::Label1Click() {
  prompts_.PlayPromptNow("silencio.wav", MediaPlayer1);
  Close();
}

void TForm6::closeEvent(QCloseEvent* event) {
  // A failed open has closed the help recording already, so the screen closes
  // silent even when the silent recording is missing; the failure is shown.
  if (isVisible()) Application::Guarded([this] { prompts_.PlayPromptNow("silencio.wav", MediaPlayer1); });
  Screen::closeEvent(event);
}
