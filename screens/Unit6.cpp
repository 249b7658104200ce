#include "Unit6.h"

TForm6* Form6 = nullptr;

TForm6::TForm6(Services& services, QWidget* parent)
    : Screen(parent, QString::fromUtf8("Ajuda - Vozinda"), TitleButtons::MinimizeMaximize),
      MediaPlayer1(services.media),
      prompts_(PromptSettings::Ajuda, services.pump) {
  setObjectName("Form6");
}
