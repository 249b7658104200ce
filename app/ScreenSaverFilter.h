#pragma once
// Keeps the screen saver from starting while the program runs. On Windows it
// drops the screen-saver system command from the program's message pumps; on
// Linux it holds an inhibition of the desktop's org.freedesktop.ScreenSaver
// service. A desktop without that service is no failure.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>

class ScreenSaverFilter : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT
 public:
  ScreenSaverFilter();
  ~ScreenSaverFilter() override;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  // The cookie of the desktop's inhibition, 0 when none was taken.
  std::uint32_t InhibitCookie() const { return cookie_; }

 private:
  std::uint32_t cookie_ = 0;
};
