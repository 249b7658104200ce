// Latency of editing by ear with the real voice (libespeak-ng, pt-br) and the
// real device on SDL's output: from an editing key to the first mixed sample of
// what it says, for Left and Right (a character's recording), Down (a line by
// the speech engine), Backspace (the deleted character) and Ctrl+Right (a word),
// in a short text and in a 1 MB one (paragraphs, and one paragraph held in
// pieces). Prints its figures.
#include <SDL_mixer.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Application.h"
#include "EditSpeech.h"
#include "FirstSound.h"
#include "EspeakSpeechEngine.h"
#include "EventPump.h"
#include "Fields.h"
#include "QtClock.h"
#include "Screens.h"
#include "SdlMediaDevice.h"
#include "SpeechControl.h"
#include "Unit2.h"
#include "WavFile.h"

namespace {

using namespace firstsound;

void MakeLibrary(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  for (const char* folder : {"Texto", "Calculadora", "Sobre", "Main", "Ajuda", "Voz"})
    fs::create_directories(root / "Audio" / "Comandos" / folder);
  const fs::path texto = root / "Audio" / "Comandos" / "Texto";
  const auto tone = [](int f) { return static_cast<std::int16_t>(f % 2 ? 5000 : -5000); };
  for (int code = 0; code < 256; ++code) writeWav((texto / (std::to_string(code) + ".mp3")).string(), 44100, 2, 2205, tone);
  for (const char* name : {editspeech::kEndOfText, editspeech::kStartOfText, editspeech::kBlank})
    writeWav((texto / name).string(), 44100, 2, 2205, tone);
  writeWav((texto / "erro.mp3").string(), 44100, 2, 220, [](int) { return std::int16_t{0}; });
}



// A key pressed with its modifiers; Backspace also types its character, as the desktop sends it.
struct Stroke {
  int key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

void SendKey(QWidget* to, const Stroke& stroke) {
  const QString text = stroke.key == Qt::Key_Backspace ? QString(QChar(8)) : QString();
  QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, text);
  QApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers, text);
  QApplication::sendEvent(to, &release);
}

// Silences the player and lets the mixer run until it has mixed nothing for 30 ms.
void Quiet(SpeechControl& speech, EventPump& pump) {
  speech.Stop();
  for (int i = 0; i < 500 && NowNs() - lastSoundNs.load() < 30'000'000; ++i) pump.WaitPumping(1);
}

// Presses each key in turn and times it to the first sample mixed after it.
void Measure(const char* what, const std::vector<Stroke>& keys, int runs, SpeechControl& speech, EventPump& pump) {
  std::vector<double> toSound, handled;
  int silent = 0;
  for (int run = 0; run < runs; ++run) {
    Quiet(speech, pump);
    firstSoundNs = 0;
    const long long keyNs = NowNs();
    SendKey(Texto->Memo1, keys[static_cast<std::size_t>(run) % keys.size()]);
    handled.push_back((NowNs() - keyNs) / 1e6);
    // The first sound starts within the key's handling; events are not run meanwhile,
    // or the rest of what it says (a line's later words) would be waited out here.
    for (int i = 0; i < 500 && firstSoundNs.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (firstSoundNs.load() != 0)
      toSound.push_back((firstSoundNs.load() - keyNs) / 1e6);
    else
      ++silent;
  }
  std::printf("%-44s key handled: median %6.2f ms, max %6.2f ms; to first mixed sample: median %6.2f ms, max %6.2f ms"
              " (%zu runs%s)\n",
              what, Median(handled), Max(handled), Median(toSound), Max(toSound), toSound.size(),
              silent ? ", some silent" : "");
}

void PutCaret(int position) {
  QTextCursor cursor = Texto->Memo1->textCursor();
  cursor.setPosition(position);
  Texto->Memo1->setTextCursor(cursor);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  const auto root = std::filesystem::temp_directory_path() / ("vozinda-bench-" + std::to_string(getpid()));
  MakeLibrary(root);
  std::filesystem::current_path(root);
  qputenv("XDG_CONFIG_HOME", (root / "config").string().c_str());

  Application app(argc, argv);
  QtClock clock;
  EventPump pump(clock);
  app.SetPump(&pump);
  SdlMediaDevice device;
  SpeechControl speech(device);
  app.SetSpeech(&speech);
  EspeakSpeechEngine engine;
  Services services{device, pump, speech, &engine};
  ScreenSet screens(services);
  Mix_SetPostMix(DetectSound, nullptr);
  Texto->show();
  Texto->Memo1->setFocus();
  std::printf("output buffer: %d frames%s\n", device.bufferFrames(), device.usedSilentOutput() ? " [silent output]" : "");
  constexpr int kRuns = 41;

  // Left and Right at the end and the start of an empty text say a recording; Down
  // in a short text says the next line (the last one: back up one line each time).
  Texto->Memo1->SetText(QString());
  Measure("empty editor, Left and Right (a recording):", {{Qt::Key_Left}, {Qt::Key_Right}}, kRuns, speech, pump);
  Texto->Memo1->SetText(QString::fromUtf8("Uma linha curta.\nOutra linha do texto, um pouco maior."));
  Measure("short text, Down and Up (a line):", {{Qt::Key_Down}, {Qt::Key_Up}}, kRuns, speech, pump);
  // The same wrapped lines as the 1 MB text's, in a text of three paragraphs: what a line costs to say.
  Texto->Memo1->SetText(BigText(true).left(1500));
  PutCaret(700);
  Measure("short text of long lines, Down and Up (a line):", {{Qt::Key_Down}, {Qt::Key_Up}}, kRuns, speech, pump);
  Texto->Memo1->SetText(QString::fromUtf8("Uma linha curta, com palavras para apagar e para percorrer uma a uma."));
  PutCaret(Texto->Memo1->document()->characterCount() - 1);
  Measure("short text, Backspace:", {{Qt::Key_Backspace}}, 20, speech, pump);
  PutCaret(0);
  Measure("short text, Ctrl+Right (a word):", {{Qt::Key_Right, Qt::ControlModifier}}, 10, speech, pump);

  for (const bool paragraphs : {true, false}) {
    Texto->Memo1->SetText(BigText(paragraphs));
    PutCaret(Texto->Memo1->document()->characterCount() / 2);
    const char* kind = paragraphs ? "1 MB text in paragraphs" : "1 MB paragraph in pieces";
    std::printf("%s: %d blocks\n", kind, Texto->Memo1->document()->blockCount());
    Measure((std::string(kind) + ", Left and Right:").c_str(), {{Qt::Key_Left}, {Qt::Key_Right}}, kRuns, speech, pump);
    Measure((std::string(kind) + ", Down and Up (a line):").c_str(), {{Qt::Key_Down}, {Qt::Key_Up}}, kRuns, speech, pump);
    Measure((std::string(kind) + ", Backspace:").c_str(), {{Qt::Key_Backspace}}, kRuns, speech, pump);
    Measure((std::string(kind) + ", Ctrl+Right (a word):").c_str(), {{Qt::Key_Right, Qt::ControlModifier}}, kRuns,
            speech, pump);
  }

  Mix_SetPostMix(nullptr, nullptr);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(root);
  return 0;
}
