#pragma once
// Fixture for the editor and e-mail screens: opens the editor on the fake
// clock, types into the focused field, and puts a desktop double behind the
// e-mail screen instead of starting a mail program.
#include <QKeyEvent>
#include <QUrl>

#include "MailDesktop.h"
#include "ScreenTest.h"
#include "Unit2.h"
#include "Unit3.h"

// The desktop as a test sets it up: whether it names a mail program, whether
// the launcher starts, how long it runs on the test's clock and how it ends,
// and the links handed to it.
class FakeMailDesktop : public MailDesktop {
 public:
  Handler handler = Handler::Found;
  bool starts = true;
  std::uint32_t runsMs = 0;
  int exitStatus = 0;
  int asked = 0;
  QList<QUrl> urls;
  FakeClock* clock = nullptr;

  class FakeLaunch : public Launch {
   public:
    FakeLaunch(FakeClock& clock, std::uint32_t endsAt, int status) : clock_(clock), endsAt_(endsAt), status_(status) {}
    std::optional<int> ExitStatus() override {
      if (clock_.Now() < endsAt_) return std::nullopt;
      return status_;
    }

   private:
    FakeClock& clock_;
    std::uint32_t endsAt_;
    int status_;
  };

  Handler MailHandler() override {
    ++asked;
    return handler;
  }
  std::unique_ptr<Launch> Open(const QUrl& url) override {
    urls << url;
    if (!starts) return nullptr;
    // Its end reaches the program as an event would, waking the wait.
    clock->After(runsMs, [] {});
    return std::make_unique<FakeLaunch>(*clock, clock->Now() + runsMs, exitStatus);
  }
};

class EditorTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    mail.clock = &clock;
    email->SetMailDesktop(mail);
  }

  // Opens the editor modally; it closes at closeAt unless something closed it before.
  void OpenEditor(std::uint32_t closeAt = 30000) {
    clock.At(closeAt, [] {
      if (Texto->IsShowing()) Texto->Close();
    });
    Texto->ShowModal();
  }

  std::vector<std::string> EditorFiles() const { return FilesOf(Texto->MediaPlayer1); }

  // What the editor's player played from a moment on.
  std::vector<FakeMediaDevice::Play> EditorPlaysFrom(std::uint32_t from) const {
    std::vector<FakeMediaDevice::Play> plays;
    for (const auto& play : media.plays())
      if (play.channel == Texto->MediaPlayer1.Channel() && play.start >= from) plays.push_back(play);
    return plays;
  }

  static std::vector<std::string> Names(const std::vector<FakeMediaDevice::Play>& plays) {
    std::vector<std::string> names;
    for (const auto& play : plays) names.push_back(play.file);
    return names;
  }

  // Types a character that has no key of its own in QTest (accented, outside Latin-1).
  static void TypeCharacter(const QString& text, int key = Qt::Key_unknown) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(KeyTarget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(KeyTarget(), &release);
  }

  FakeMailDesktop mail;
};

inline const std::vector<std::string> kAnnouncement = {"Editor de Texto.mp3", "Arquivo.mp3", "Editar.mp3",
                                                       "Soletrar.mp3",        "Email.mp3",   "Repetir.mp3"};
inline const std::string kInitialText = "Digite Seu Texto Aqui...\r\n";
