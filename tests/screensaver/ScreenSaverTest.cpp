// The screen-saver inhibition on Linux, against a small org.freedesktop.ScreenSaver
// service that the test registers on a private session bus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSemaphore>
#include <QThread>
#include <atomic>

#include "ScreenSaverFilter.h"

// Checks that a ScreenSaverFilter takes an inhibition when built and gives it back when destroyed.
// ServiceThread puts the fake on the bus and then releases its semaphore, so a test that has
// acquired it can build a filter and compare what the fake recorded. The test without a service is
// declared first, before a thread here claims the bus name.
class FakeScreenSaver : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
 public:
  std::atomic<int> inhibits{0};
  std::atomic<unsigned> released{0};
  // Not atomic: it is written before inhibits is raised, so read it only after seeing the new
  // count.
  QString application;

 public slots:
  uint Inhibit(const QString& applicationName, const QString& reason) {
    (void)reason;
    application = applicationName;
    ++inhibits;
    // Any non-zero value serves, as 0 is what the filter reports when no service answered.
    return 4711;
  }
  void UnInhibit(uint cookie) { released = cookie; }
};

// Serves the fake on a connection of its own, in a thread of its own, so the
// program's blocking calls get answered.
class ServiceThread : public QThread {
 public:
  FakeScreenSaver* service = nullptr;
  QSemaphore ready;

 protected:
  void run() override {
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-screensaver");
    FakeScreenSaver fake;
    // Points into this stack frame, so it is valid only while exec() runs.
    service = &fake;
    // The object goes up before the name, so a caller that finds the name finds the object too.
    bus.registerObject("/org/freedesktop/ScreenSaver", &fake, QDBusConnection::ExportAllSlots);
    bus.registerService("org.freedesktop.ScreenSaver");
    ready.release();
    exec();
    bus.unregisterService("org.freedesktop.ScreenSaver");
    QDBusConnection::disconnectFromBus("fake-screensaver");
    service = nullptr;
  }
};

TEST(ScreenSaverInhibitionTest, AMissingServiceIsNoFailure) {
  ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
  ScreenSaverFilter filter;
  EXPECT_EQ(filter.InhibitCookie(), 0u);
}

TEST(ScreenSaverInhibitionTest, InhibitsAtStartAndReleasesAtExit) {
  ServiceThread thread;
  thread.start();
  thread.ready.acquire();
  {
    ScreenSaverFilter filter;
    EXPECT_EQ(filter.InhibitCookie(), 4711u);
    EXPECT_EQ(thread.service->inhibits, 1);
    EXPECT_EQ(thread.service->application, "Vozinda");
    EXPECT_EQ(thread.service->released, 0u);
  }
  // Must come before quit(), after which run() clears the pointer and destroys the fake.
  EXPECT_EQ(thread.service->released, 4711u);
  thread.quit();
  thread.wait();
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

#include "ScreenSaverTest.moc"
