#include "Unit5.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(Services& services, QWidget* parent)
    : Screen(parent, QString::fromUtf8("Sobre - VOZINDA"), TitleButtons::MinimizeMaximize),
      MediaPlayer1(services.media),
      prompts_(PromptSettings::Sobre, services.pump) {
  setObjectName("Form5");
}
