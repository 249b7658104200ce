#pragma once
// Fixture for the editor and e-mail screens: opens the editor on the fake
// clock, types into the focused field, and catches the mailto: links handed
// to the desktop instead of starting a mail program.
#include <QDesktopServices>
#include <QKeyEvent>
#include <QUrl>

#include "ScreenTest.h"
#include "Unit2.h"

// Receives the URLs that QDesktopServices::openUrl hands to the desktop.
class MailCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;

 public slots:
  void Open(const QUrl& url) { urls << url; }
};

class EditorTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    QDesktopServices::setUrlHandler("mailto", &mail, "Open");
  }
  void TearDown() override {
    QDesktopServices::unsetUrlHandler("mailto");
    ScreenTest::TearDown();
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

  MailCatcher mail;
};

inline const std::vector<std::string> kAnnouncement = {"Editor de Texto.mp3", "Arquivo.mp3", "Editar.mp3",
                                                       "Soletrar.mp3",        "Email.mp3",   "Repetir.mp3"};
inline const std::string kInitialText = "Digite Seu Texto Aqui...\r\n";
