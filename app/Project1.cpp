// Start-up: the application object, the sound device, the screens, then
// the message loop until the main window closes; at the end, however it comes,
// the editor's text is kept.
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Application.h"
#include "EndSignals.h"
#include "EventPump.h"
#include "ProgramPath.h"
#include "QtClock.h"
#include "RecordingMediaDevice.h"
#include "Screens.h"
#include "SdlMediaDevice.h"
#include "SpeechControl.h"
#include "SpeechSettings.h"
#include "Unit1.h"
#include "Unit2.h"
#include "UserSettings.h"

namespace {
// The sound output's buffer size, in frames, as it last grew.
const char* const kBufferFramesKey = "sound/bufferFrames";

// Where the screens find their recordings: ".\Audio\Comandos" under the working folder.
const QString kLibraryFolder = QStringLiteral("Audio/Comandos");

// Every prompt path is relative to the working folder. The recordings are looked
// for there first; then in the installed data folder beside the program's bin/
// (../share/vozinda), which then becomes the working folder, so the program
// speaks wherever it is started from. Without them every prompt would fail in a
// box of its own, so the program says once where it looked, then ends.
bool FindPromptLibrary() {
  const QString root = QString::fromStdString(
      promptLibraryRoot(QDir::currentPath().toStdString(), QCoreApplication::applicationDirPath().toStdString()));
  if (!root.isEmpty() && QDir::setCurrent(root)) return true;

  const QString here = QDir::current().absoluteFilePath(kLibraryFolder);
  const QString installed =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vozinda"));

  const QString text =
      QString::fromUtf8("As gravações do Vozinda não foram encontradas.\n\nProcurei nas pastas:\n%1\n%2\n\n"
                        "Reinstale o Vozinda, ou inicie-o a partir da pasta que contém a pasta Audio.")
          .arg(QDir::toNativeSeparators(here),
               QDir::toNativeSeparators(installed + QLatin1Char('/') + kLibraryFolder));
  std::fprintf(stderr, "vozinda: %s\n", text.toLocal8Bit().constData());
  QMessageBox::critical(nullptr, Application::kTitle, text);
  return false;
}

// A settings file that cannot be read or kept is said on the screen in front,
// then shown in the failure box; the program goes on with this run's settings.
// It waits for the main screen: the first read comes before any screen exists.
void SayUnkeptSettings(usersettings::Problem problem, const QString& reason) {
  // After the main screen's greeting, so the program is first heard as always.
  if (!Main || !Main->IsShowing() || Main->IsActivating()) {
    QTimer::singleShot(100, [problem, reason] { SayUnkeptSettings(problem, reason); });
    return;
  }
  QTimer::singleShot(0, [problem, reason] {
    const QString file = QDir::toNativeSeparators(usersettings::FilePath());
    const bool notRead = problem == usersettings::Problem::NotRead;
    Screen* front = Main;
    for (QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
      if (auto* screen = qobject_cast<Screen*>(w)) {
        front = screen;
        break;
      }
    Application::Guarded([&] {
      if (front) front->SayNotice(notRead ? "Preferencias nao lidas.mp3" : "Preferencias nao guardadas.mp3");
    });
    Application::ShowFailure(
        notRead ? QString::fromUtf8("Não foi possível ler as preferências (%1): %2. O Vozinda usa as preferências "
                                    "de fábrica, e as mudanças valem só até ele ser fechado")
                      .arg(file, reason)
                : QString::fromUtf8("Não foi possível guardar as preferências (%1): %2. As mudanças valem só até "
                                    "o Vozinda ser fechado")
                      .arg(file, reason));
  });
}
}  // namespace

int main(int argc, char** argv) {
  Application::PrepareKeyboard();
  Application app(argc, argv);
  app.LoadQtTranslation();
  Application::setWindowIcon(QIcon(QStringLiteral(":/vozinda/vozinda.png")));
  Application::setDesktopFileName(QStringLiteral("io.github.vozinda.Vozinda"));
  // "Arial Black" has no free metric twin on Linux; Lato Black is the closest heavy face.
  QFont::insertSubstitution("Arial Black", "Lato Black");
  if (!FindPromptLibrary()) return 1;

  QtClock clock;
  EventPump pump(clock);
  app.SetPump(&pump);
  usersettings::SetProblemHandler(SayUnkeptSettings);
  // VOZINDA_AUDIO_BUFFER (128, 256 or 512 frames) fixes the sound output's buffer
  // by hand; otherwise it starts at the size it grew to last time (small at
  // first) and grows if the output runs dry.
  BufferChoice buffer{KnownBufferSize(usersettings::ReadInt(kBufferFramesKey, 0)), false};
  if (const int frames = BufferSizeFrom(std::getenv("VOZINDA_AUDIO_BUFFER")); frames != 0) buffer = {frames, true};
  SdlMediaDevice device(SdlMediaDevice::kDefaultCacheBytes, buffer);
  device.onBufferGrown = [](int frames) { usersettings::WriteInt(kBufferFramesKey, frames); };
  // The end-to-end tests ask for a record of every prompt the program starts.
  std::unique_ptr<RecordingMediaDevice> recorder;
  if (const QByteArray record = qgetenv("VOZINDA_PROMPT_RECORD"); !record.isEmpty())
    recorder = std::make_unique<RecordingMediaDevice>(device, record.toStdString());
  MediaDevice& media = recorder ? static_cast<MediaDevice&>(*recorder) : device;
  SpeechControl speech(media);
  LoadSpeechSettings(speech);  // the rate and volume the user chose last time
  speech.onChanged = [&speech] { SaveSpeechSettings(speech); };
  app.SetSpeech(&speech);
  // A missing voice leaves the engine unable to speak; nothing else depends on it.
  const std::unique_ptr<SpeechEngine> synthesizer = MakeSpeechEngine();
  Services services{media, pump, speech, synthesizer.get()};
  ScreenSet screens(services);

  if (device.usedSilentOutput()) {
    QMessageBox::warning(nullptr, Application::kTitle,
                         QString::fromUtf8("Nenhuma saída de áudio foi encontrada. O Vozinda funciona, "
                                           "mas sem som."));
  }
  // Ended from outside or by the session: the text is kept before anything else.
  EndSignals endSignals;
  endSignals.onSignal = [](int signal) {
    if (Texto) Texto->KeepText(true);
    usersettings::Flush();
    EndSignals::EndAsUncaught(signal);
  };
  QObject::connect(&app, &QGuiApplication::commitDataRequest, [](QSessionManager&) {
    if (Texto) Texto->KeepText(true);
  });
  const int status = app.Run(screens.main());
  usersettings::Flush();  // a change made just before the end is kept too
  if (Texto) Texto->KeepText();
  return status;
}
