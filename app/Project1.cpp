// Start-up: the application object, the sound device, the six screens, then
// the message loop until the main window closes.
#include <QFont>
#include <QMessageBox>

#include "Application.h"
#include "EventPump.h"
#include "QtClock.h"
#include "Screens.h"
#include "SdlMediaDevice.h"
#include "Unit1.h"

int main(int argc, char** argv) {
  Application app(argc, argv);
  // "Arial Black" has no free metric twin on Linux; Lato Black is the closest heavy face.
  QFont::insertSubstitution("Arial Black", "Lato Black");

  QtClock clock;
  EventPump pump(clock);
  app.SetPump(&pump);
  SdlMediaDevice device;
  Services services{device, pump};
  ScreenSet screens(services);

  if (device.usedSilentOutput()) {
    QMessageBox::warning(nullptr, Application::kTitle,
                         QString::fromUtf8("Nenhuma saída de áudio foi encontrada. O Vozinda funciona, "
                                           "mas sem som."));
  }
  return app.Run(screens.main());
}
