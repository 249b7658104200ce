#include "MailDesktop.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QUrl>
#include <QVariant>

#ifdef _WIN32
#include <QDesktopServices>
#include <windows.h>
#include <shlwapi.h>
#endif

namespace {

#ifdef _WIN32

MailDesktop::Handler AskDesktop() {
  // The command the shell runs for mailto: links; only its presence matters here.
  wchar_t command[2048];
  DWORD length = ARRAYSIZE(command);
  const HRESULT result =
      AssocQueryStringW(ASSOCF_IS_PROTOCOL, ASSOCSTR_COMMAND, L"mailto", L"open", command, &length);
  if (SUCCEEDED(result) || result == E_POINTER) return MailDesktop::Handler::Found;  // E_POINTER: found, too long
  if (result == HRESULT_FROM_WIN32(ERROR_NO_ASSOCIATION)) return MailDesktop::Handler::Missing;
  return MailDesktop::Handler::Unknown;
}

// The shell tells at once whether the program was started.
class ShellLaunch : public MailDesktop::Launch {
 public:
  explicit ShellLaunch(bool started) : status_(started ? 0 : 1) {}
  std::optional<int> ExitStatus() override { return status_; }

 private:
  int status_;
};

std::unique_ptr<MailDesktop::Launch> StartLaunch(const QUrl& url) {
  return std::make_unique<ShellLaunch>(QDesktopServices::openUrl(url));
}

#else

// xdg-mime answers within milliseconds; a desktop that hangs it must not hang the program.
constexpr int kQueryTimeoutMs = 3000;

MailDesktop::Handler AskDesktop() {
  QProcess query;
  query.setProcessChannelMode(QProcess::SeparateChannels);
  query.setStandardInputFile(QProcess::nullDevice());
  // Run directly, with no shell between: nothing of the user's reaches the command.
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
  if (!query.waitForStarted(kQueryTimeoutMs)) return MailDesktop::Handler::Unknown;  // no xdg-utils here
  if (!query.waitForFinished(kQueryTimeoutMs)) {
    query.kill();
    query.waitForFinished(kQueryTimeoutMs);
    return MailDesktop::Handler::Unknown;
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return MailDesktop::Handler::Unknown;
  return query.readAllStandardOutput().trimmed().isEmpty() ? MailDesktop::Handler::Missing
                                                           : MailDesktop::Handler::Found;
}

// xdg-open running with the link. The process belongs to the application, not
// to this object: a launcher that outlives the wait (some stay until the mail
// program is closed) is never killed for it, and is let go once it ends.
class ProcessLaunch : public MailDesktop::Launch {
 public:
  explicit ProcessLaunch(QProcess* process) : process_(process) {}
  ~ProcessLaunch() override {
    if (!process_) return;
    if (process_->state() == QProcess::NotRunning) {
      process_->deleteLater();
    } else {
      process_->setProperty("abandoned", true);
    }
  }
  std::optional<int> ExitStatus() override {
    if (!process_) return -1;
    if (process_->state() != QProcess::NotRunning) return std::nullopt;
    return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
  }

 private:
  QPointer<QProcess> process_;
};

std::unique_ptr<MailDesktop::Launch> StartLaunch(const QUrl& url) {
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process, [process] {
    // Once no one waits for it; the Launch lets go of it itself otherwise.
    if (process->property("abandoned").toBool()) process->deleteLater();
  });
  // The link is one argument, handed over with no shell: nothing in it is ever run.
  process->start(QStringLiteral("xdg-open"), {QString::fromLatin1(url.toEncoded())});
  // Starting is quick: the program is found and executed, or it is not.
  if (!process->waitForStarted(kQueryTimeoutMs)) {
    delete process;
    return nullptr;
  }
  return std::make_unique<ProcessLaunch>(process);
}

#endif

class SystemMailDesktop : public MailDesktop {
 public:
  Handler MailHandler() override { return AskDesktop(); }
  std::unique_ptr<Launch> Open(const QUrl& url) override { return StartLaunch(url); }
};

}  // namespace

MailDesktop& MailDesktop::System() {
  static SystemMailDesktop desktop;
  return desktop;
}
