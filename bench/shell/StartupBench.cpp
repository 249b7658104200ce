// Time from process start to the first mixed sample of the greeting, with the
// real device and screens on a prompt library of short tones made here.
#include <SDL_mixer.h>
#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Application.h"
#include "EventPump.h"
#include "QtClock.h"
#include "Screens.h"
#include "SdlMediaDevice.h"
#include "Unit1.h"
#include "WavFile.h"

namespace {

std::atomic<bool> firstSample{false};
std::atomic<long long> firstSampleNs{0};

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void DetectSound(void*, Uint8* stream, int length) {
  if (firstSample) return;
  const auto* samples = reinterpret_cast<const Sint16*>(stream);
  for (int i = 0; i < length / 2; ++i)
    if (samples[i] != 0) {
      firstSampleNs = NowNs();
      firstSample = true;
      return;
    }
}

// Seconds the process had been running when this was called, from /proc.
double SecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22; ++i) fields >> field;  // field 22: start time in clock ticks since boot
  const double started = std::stod(field) / sysconf(_SC_CLK_TCK);
  double uptime = 0;
  std::ifstream("/proc/uptime") >> uptime;
  return uptime - started;
}

void MakeLibrary(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  const fs::path main = root / "Audio" / "Comandos" / "Main";
  fs::create_directories(main);
  for (const char* name : {"Bom Dia.mp3", "Boa Tarde.mp3", "Boa Noite.mp3", "Bem-vindo ao Vozinda.mp3", "Opcoes.mp3",
                           "Editor de Texto.mp3", "Calculadora.mp3", "Sobre.mp3", "Repetir.mp3", "Fechar.mp3"})
    writeWav((main / name).string(), 44100, 2, 4410, [](int frame) { return static_cast<std::int16_t>(frame % 2 ? 9000 : -9000); });
}

}  // namespace

int main(int argc, char** argv) {
  const double beforeMain = SecondsSinceProcessStart();
  const long long mainNs = NowNs();
  const auto root = std::filesystem::temp_directory_path() / ("vozinda-bench-" + std::to_string(getpid()));
  MakeLibrary(root);
  std::filesystem::current_path(root);
  // The editor keeps its text in the data folder: the bench's own, not the user's.
  qputenv("HOME", (root / "home").string().c_str());
  qputenv("XDG_DATA_HOME", (root / "data").string().c_str());
  qputenv("XDG_CONFIG_HOME", (root / "config").string().c_str());

  Application app(argc, argv);
  QFont::insertSubstitution("Arial Black", "Lato Black");
  QtClock clock;
  EventPump pump(clock);
  app.SetPump(&pump);
  SdlMediaDevice device;
  Mix_SetPostMix(DetectSound, nullptr);
  SpeechControl speech(device);
  app.SetSpeech(&speech);
  Services services{device, pump, speech};
  ScreenSet screens(services);
  screens.main().ShowMain();
  const double ms = firstSample ? (firstSampleNs - mainNs) / 1e6 + beforeMain * 1e3 : -1;
  std::printf("process start to first greeting sample: %.1f ms (of which %.0f ms before main, 10 ms resolution)%s\n",
              ms, beforeMain * 1e3, device.usedSilentOutput() ? " [silent output]" : "");
  Mix_SetPostMix(nullptr, nullptr);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(root);
  return firstSample ? 0 : 1;
}
