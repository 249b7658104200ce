#include "ScreenSaverFilter.h"

#include <QCoreApplication>

#include "ScreenSaverCommand.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#endif

namespace {
#ifndef _WIN32
constexpr int kBusTimeoutMs = 2000;
const char* const kService = "org.freedesktop.ScreenSaver";
const char* const kPath = "/org/freedesktop/ScreenSaver";
const char* const kInterface = "org.freedesktop.ScreenSaver";
#endif
}  // namespace

ScreenSaverFilter::ScreenSaverFilter() {
  QCoreApplication::instance()->installNativeEventFilter(this);
#ifndef _WIN32
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Inhibit");
  call << QStringLiteral("Vozinda") << QStringLiteral("Programa falado em uso");
  const QDBusMessage reply = bus.call(call, QDBus::Block, kBusTimeoutMs);
  if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
    cookie_ = reply.arguments().constFirst().toUInt();
#endif
}

ScreenSaverFilter::~ScreenSaverFilter() {
  if (auto* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
#ifndef _WIN32
  if (cookie_ == 0) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "UnInhibit");
  call << cookie_;
  bus.call(call, QDBus::Block, kBusTimeoutMs);
#endif
}

bool ScreenSaverFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
#ifdef _WIN32
  // "windows_dispatcher_MSG" is what Qt's event dispatcher takes from the
  // thread's queue in the program's own loops (the main loop, the screens'
  // modal loops and the prompt waits), before it is translated and dispatched.
  // "windows_generic_MSG" would also bring messages sent straight to a window
  // procedure and those of the system's own modal loops, which must pass.
  if (eventType == "windows_dispatcher_MSG") {
    const MSG* msg = static_cast<const MSG*>(message);
    if (isScreenSaverCommand(msg->message, static_cast<std::uint64_t>(msg->wParam))) {
      if (result) *result = 0;
      return true;  // handled: the screen saver does not start
    }
  }
#else
  (void)eventType;
  (void)message;
  (void)result;
#endif
  return false;
}
