// Latency of reading aloud with the real voice (libespeak-ng, pt-br) and the
// real device on SDL's output: from the key to the speech handed to the mixer
// and to its first mixed sample, for F2 on a 1 MB text (from several caret
// positions) and for the word a typed space ends. Prints its figures.
#include <SDL_mixer.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Application.h"
#include "EspeakSpeechEngine.h"
#include "EventPump.h"
#include "FirstSound.h"
#include "ForwardingMediaDevice.h"
#include "QtClock.h"
#include "Screens.h"
#include "SdlMediaDevice.h"
#include "SpeechControl.h"
#include "Unit2.h"
#include "WavFile.h"

namespace {

using namespace firstsound;

// Passes everything on and notes when synthesised speech is started.
class TimingDevice : public ForwardingMediaDevice {
 public:
  using ForwardingMediaDevice::ForwardingMediaDevice;
  void open(int channel, const std::string& path) override {
    speech_ = false;
    device_.open(channel, path);
  }
  void openSamples(int channel, const std::string& name, const std::vector<std::int16_t>& samples,
                   int sampleRate) override {
    device_.openSamples(channel, name, samples, sampleRate);
    speech_ = true;
  }
  void play(int channel) override {
    device_.play(channel);
    if (speech_ && speechStartedNs == 0) {
      speechStartedNs = NowNs();
      if (onSpeech) onSpeech();
    }
  }

  long long speechStartedNs = 0;
  std::function<void()> onSpeech;

 private:
  bool speech_ = false;
};

void MakeLibrary(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  // The echo of the space lasts 5 ms, so the word follows it at once.
  for (const char* folder : {"Texto", "Calculadora", "Sobre", "Main", "Ajuda", "Voz"}) fs::create_directories(root / "Audio" / "Comandos" / folder);
  const fs::path texto = root / "Audio" / "Comandos" / "Texto";
  for (int code = 0; code < 256; ++code)
    writeWav((texto / (std::to_string(code) + ".mp3")).string(), 44100, 2, 220, [](int f) { return static_cast<std::int16_t>(f % 2 ? 5000 : -5000); });
  writeWav((texto / "erro.mp3").string(), 44100, 2, 220, [](int) { return std::int16_t{0}; });
}


struct Figures {
  std::vector<double> toPlay, toSound;
  void Add(long long keyNs, long long playNs, long long soundNs) {
    toPlay.push_back((playNs - keyNs) / 1e6);
    if (soundNs > 0) toSound.push_back((soundNs - keyNs) / 1e6);
  }
  void Print(const char* what) const {
    std::printf("%-34s key to speech started: median %6.2f ms, max %6.2f ms; to first mixed sample: median %6.2f ms, max %6.2f ms (%zu runs)\n",
                what, Median(toPlay), Max(toPlay), Median(toSound), Max(toSound), toPlay.size());
  }
};

void SendKey(QWidget* to, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(to, &release);
}

// Lets the mixer run until it has mixed sound after afterNs, or 200 ms have passed.
long long WaitForSound(long long afterNs, EventPump& pump) {
  for (int i = 0; i < 200 && lastSoundNs.load() <= afterNs; ++i) pump.WaitPumping(1);
  return lastSoundNs.load() > afterNs ? lastSoundNs.load() : 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  const auto root = std::filesystem::temp_directory_path() / ("vozinda-bench-" + std::to_string(getpid()));
  MakeLibrary(root);
  std::filesystem::current_path(root);
  // The editor keeps its text in the data folder: the bench's own, not the user's.
  qputenv("HOME", (root / "home").string().c_str());
  qputenv("XDG_DATA_HOME", (root / "data").string().c_str());
  qputenv("XDG_CONFIG_HOME", (root / "config").string().c_str());

  Application app(argc, argv);
  QtClock clock;
  EventPump pump(clock);
  app.SetPump(&pump);
  SdlMediaDevice sdl;
  TimingDevice device(sdl);
  SpeechControl speech(device);
  app.SetSpeech(&speech);
  EspeakSpeechEngine engine;
  Services services{device, pump, speech, &engine};
  ScreenSet screens(services);
  Mix_SetPostMix(DetectSound, nullptr);
  Texto->show();  // a word is said only on a screen that is open
  Texto->Memo1->setPlainText(BigText());
  std::printf("text: %lld bytes%s\n", static_cast<long long>(Texto->Text().size()),
              sdl.usedSilentOutput() ? " [silent output]" : "");

  // What part of it is only fetching the text in its Windows form.
  {
    const long long start = NowNs();
    for (int i = 0; i < 10; ++i) (void)Texto->Text();
    std::printf("the editor's 1 MB text in Windows form: %.2f ms\n", (NowNs() - start) / 1e7);
    const long long synth = NowNs();
    for (int i = 0; i < 10; ++i) (void)engine.Synthesize("O editor fala cada tecla digitada, e a leitura segue o", 1.0);
    std::printf("synthesis of a first piece (55 bytes): %.2f ms\n", (NowNs() - synth) / 1e7);
  }

  // F2 from carets spread over the text; each reading is stopped once its first sound was mixed.
  Figures readAll;
  for (int run = 0; run < 21; ++run) {
    Texto->SetSelection(Texto->Text().size() * static_cast<std::size_t>(run) / 21, 0);
    device.speechStartedNs = 0;
    long long keyNs = 0;
    device.onSpeech = [&] {
      QTimer::singleShot(0, [&] {
        readAll.Add(keyNs, device.speechStartedNs, WaitForSound(device.speechStartedNs - 1, pump));
        speech.Stop();  // ends the reading's chain, so the key's handler returns
      });
    };
    keyNs = NowNs();
    SendKey(Texto->Memo1, Qt::Key_F2, QString());
  }
  readAll.Print("F2 on a 1 MB text:");

  // One paragraph of 1 MB with no line break, the caret at its end (the whole text is read) and in its middle.
  {
    QString paragraph = BigText();
    paragraph.replace(u'\n', u' ');
    Texto->Memo1->setPlainText(paragraph);
    const std::size_t size = Texto->Text().size();
    for (const auto& [what, caret] : {std::pair{"F2 on a 1 MB paragraph, caret at end:", size},
                                      std::pair{"F2 on a 1 MB paragraph, caret in middle:", size / 2}}) {
      Figures figures;
      for (int run = 0; run < 11; ++run) {
        Texto->SetSelection(caret, 0);
        device.speechStartedNs = 0;
        long long keyNs = 0;
        device.onSpeech = [&] {
          QTimer::singleShot(0, [&] {
            figures.Add(keyNs, device.speechStartedNs, WaitForSound(device.speechStartedNs - 1, pump));
            speech.Stop();
          });
        };
        keyNs = NowNs();
        SendKey(Texto->Memo1, Qt::Key_F2, QString());
      }
      figures.Print(what);
    }
  }

  // Word echo: a word typed at the end of a short text, then the space that ends it.
  Texto->Memo1->setPlainText(QString());
  SendKey(Texto->Memo1, Qt::Key_F4, QString());  // on
  Figures echo;
  std::vector<double> handled;  // the space's handler: its echo started and the word synthesised
  for (int run = 0; run < 21; ++run) {
    for (QChar c : QStringLiteral("palavra")) SendKey(Texto->Memo1, c.unicode(), QString(c));
    pump.WaitPumping(20);
    device.speechStartedNs = 0;
    device.onSpeech = nullptr;
    const long long keyNs = NowNs();
    SendKey(Texto->Memo1, Qt::Key_Space, QStringLiteral(" "));
    handled.push_back((NowNs() - keyNs) / 1e6);
    for (int i = 0; i < 200 && device.speechStartedNs == 0; ++i) pump.WaitPumping(1);
    if (device.speechStartedNs == 0) {
      std::printf("the word was not said\n");
      return 1;
    }
    echo.Add(keyNs, device.speechStartedNs, WaitForSound(device.speechStartedNs - 1, pump));
    speech.Stop();
  }
  echo.Print("word echo (after a 5 ms echo):");
  std::printf("%-34s key to word synthesised (echo playing): median %6.2f ms, max %6.2f ms\n", "word echo:",
              Median(handled), Max(handled));

  Mix_SetPostMix(nullptr, nullptr);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(root);
  return 0;
}
