#include "Unit2.h"

TTexto* Texto = nullptr;

TTexto::TTexto(Services& services, QWidget* parent)
    : Screen(parent, QString::fromUtf8("Editor de Textos - Vozinda"), TitleButtons::SystemMenuOnly),
      MediaPlayer1(services.media),
      prompts_(PromptSettings::Texto, services.pump) {
  setObjectName("Texto");
}
