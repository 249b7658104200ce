#include "MailDesktop.h"

#include <QDesktopServices>
#include <QUrl>

#ifdef _WIN32
#include <windows.h>
#include <shlwapi.h>
#else
#include <QProcess>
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

#endif

class SystemMailDesktop : public MailDesktop {
 public:
  Handler MailHandler() override { return AskDesktop(); }
  bool Open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

}  // namespace

MailDesktop& MailDesktop::System() {
  static SystemMailDesktop desktop;
  return desktop;
}
