#include "Unit4.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(Services& services, QWidget* parent)
    : Screen(parent, QString::fromUtf8("Calculadora - VOZINDA - Versão 1.0"), TitleButtons::SystemMenuOnly),
      MediaPlayer1(services.media),
      prompts_(PromptSettings::Calculadora, services.pump) {
  setObjectName("Form4");
}
