// Big texts in the multi-line fields: the time a 1 MB paste into the editor
// takes (one word with no spaces, one paragraph of words, and 20,000 lines), then the echo latency of
// 20 keys typed after it (and in the middle of the paragraph of words) at 10 keys a second, against
// an empty editor; and the
// time the about screen takes to open on a file holding one 1 MB word, and on 16 MB
// texts: when it is heard, when the text is all in, how long a key waits at most
// meanwhile, and how much memory the opening takes.
// Echo latency: from the moment a key is due (pressed) to the echo's play call,
// so a key that waits behind the work of the one before counts that wait; and
// the time until the key is handled whole, its character typed and laid out.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

#include "Application.h"
#include "AudioTree.h"
#include "EventPump.h"
#include "MediaDevice.h"
#include "QtClock.h"
#include "Screens.h"
#include "SpeechControl.h"
#include "Unit2.h"
#include "Unit5.h"

namespace {

using Wall = std::chrono::steady_clock;

double MsSince(Wall::time_point start) {
  return std::chrono::duration<double, std::milli>(Wall::now() - start).count();
}

// Plays nothing; remembers when each play was asked for. Every file is silent at once.
class TimingDevice : public MediaDevice {
 public:
  int createChannel() override { return channels_++; }
  void open(int, const std::string&) override {}
  void openPitched(int, const std::string&, double) override {}
  void openSamples(int, const std::string&, const std::vector<std::int16_t>&, int) override {}
  void close(int) override {}
  void play(int) override { plays.push_back(Wall::now()); }
  bool isPlaying(int) const override { return false; }
  std::uint32_t lengthMs(int) const override { return 0; }
  std::uint32_t positionMs(int) const override { return 0; }
  void stopAll() override {}
  void setRate(double) override {}
  void changeRate(int, double) override {}
  void setVolume(int) override {}

  std::vector<Wall::time_point> plays;

 private:
  int channels_ = 0;
};

void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

struct Keys {
  std::vector<double> echoes;   // from each key's due time to its echo's play call
  std::vector<double> handled;  // from each key's due time to the end of its handling (typed and laid out)
};

// Posts 20 letter keys to the editor 100 ms apart and returns what each took.
Keys TypeKeys(TimingDevice& device) {
  Keys keys;
  const auto start = Wall::now();
  for (int i = 0; i < 20; ++i) {
    const auto due = start + std::chrono::milliseconds(100 * i);
    while (Wall::now() < due) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const std::size_t before = device.plays.size();
    QCoreApplication::postEvent(Texto->Memo1, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    QCoreApplication::postEvent(Texto->Memo1, new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x"));
    while (device.plays.size() == before) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    keys.echoes.push_back(std::chrono::duration<double, std::milli>(device.plays[before] - due).count());
    QCoreApplication::processEvents();
    keys.handled.push_back(MsSince(due));
  }
  Settle();
  return keys;
}

void Report(const char* what, double pasteMs, Keys keys) {
  std::sort(keys.echoes.begin(), keys.echoes.end());
  std::sort(keys.handled.begin(), keys.handled.end());
  std::printf("%-26s paste %7.1f ms | 20 keys: echo median %5.2f ms, worst %5.2f ms; handled median %6.2f ms, worst %6.2f ms\n",
              what, pasteMs, keys.echoes[keys.echoes.size() / 2], keys.echoes.back(),
              keys.handled[keys.handled.size() / 2], keys.handled.back());
}

// Empties the editor, pastes text with its Colar command (Ctrl+V) and returns the time until it is shown.
double Paste(const QString& text) {
  Texto->Memo1->clear();
  Settle();
  QApplication::clipboard()->setText(text);
  const auto start = Wall::now();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "v");
  QApplication::sendEvent(Texto->Memo1, &press);
  Settle();
  return MsSince(start);
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Opens the about screen on a text: the time until its recording starts and until
// the text is all in, the longest stretch in which no event was dispatched (keys
// wait that long at most), and how much the process's peak memory grew.
void AboutOpening(const char* what, TimingDevice& device, AudioTree& audio, const std::string& text) {
  audio.Add("Sobre", "sobre.txt", text);
  Form5->show();
  Settle();
  const long peakBefore = PeakKilobytes();
  // A timer that fires whenever events are dispatched: the gaps between its shots.
  double longestGap = 0;
  auto last = Wall::now();
  QTimer ticks;
  ticks.setInterval(0);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, MsSince(last));
    last = Wall::now();
  });
  const std::size_t playsBefore = device.plays.size();
  const auto start = Wall::now();
  last = start;
  ticks.start();
  Form5->FormActivate();
  const double allIn = MsSince(start);
  longestGap = std::max(longestGap, MsSince(last));
  ticks.stop();
  const double heard = device.plays.size() > playsBefore
                           ? std::chrono::duration<double, std::milli>(device.plays[playsBefore] - start).count()
                           : -1;
  Settle();
  std::printf("about screen on %-20s heard after %7.1f ms, text all in after %7.1f ms, longest wait for a key %7.1f ms, "
              "peak memory +%ld MB\n",
              what, heard, allIn, longestGap, (PeakKilobytes() - peakBefore) / 1024);
  Form5->Memo1->clear();
  Form5->hide();
  Settle();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  AudioTree audio;
  TimingDevice device;
  QtClock clock;
  EventPump pump(clock);
  app.SetPump(&pump);
  SpeechControl speech(device);
  Services services{device, pump, speech};
  ScreenSet screens(services);

  // "about-lines" or "about-paragraph": only that 16 MB opening, so the peak memory is its own.
  const std::string only = argc > 1 ? argv[1] : "";
  std::string prose;
  while (prose.size() < (16u << 20) - 100) prose += "Vozinda fala cada tela e cada tecla em voz alta.\r\n";
  std::string paragraph;
  while (paragraph.size() < (16u << 20) - 100) paragraph += "palavra ";
  if (only == "about-lines" || only == "about-paragraph") {
    if (only == "about-lines") AboutOpening("16 MB in lines", device, audio, prose);
    else AboutOpening("16 MB, one paragraph", device, audio, paragraph);
    return 0;
  }

  Texto->show();
  Texto->activateWindow();
  QApplication::setActiveWindow(Texto);
  Texto->Memo1->setFocus();
  Settle();

  Texto->Memo1->clear();
  Settle();
  Report("empty editor", 0, TypeKeys(device));

  const QString word(1000000, u'1');
  const double wordMs = Paste(word);
  Report("1 MB, no spaces", wordMs, TypeKeys(device));

  QString words;
  while (words.size() < 1000000) words += QStringLiteral("palavra ");
  const double wordsMs = Paste(words);
  Report("1 MB of words, 1 line", wordsMs, TypeKeys(device));
  Texto->SetSelection(500000, 0);
  Report("  the same, in its middle", 0, TypeKeys(device));

  QString lines;
  for (int i = 0; lines.size() < 1000000; ++i) lines += QString(49, QChar(u'a' + i % 26)) + u'\n';
  const double linesMs = Paste(lines);
  Report("1 MB as 20,000 lines", linesMs, TypeKeys(device));
  Texto->hide();

  audio.Add("Sobre", "sobre.txt", std::string(1000000, 'v') + "\r\n");
  Form5->show();
  Settle();
  const auto start = Wall::now();
  Form5->FormActivate();
  Settle();
  std::printf("about screen opening on a 1 MB word: %.1f ms\n", MsSince(start));
  Form5->hide();

  // A 16 MB about text, the largest read: as lines of prose, and as one paragraph.
  AboutOpening("16 MB in lines", device, audio, prose);
  AboutOpening("16 MB, one paragraph", device, audio, paragraph);
  return 0;
}
