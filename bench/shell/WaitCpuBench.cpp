// Processor time spent during a 3 s prompt wait, as a share of one core.
#include <sys/resource.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdio>

#include "EventPump.h"
#include "QtClock.h"

namespace {
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QWidget window;  // a shown window, as in the program
  window.show();
  QtClock clock;
  EventPump pump(clock);
  pump.WaitPumping(100);  // settle start-up work

  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  pump.WaitPumping(3000);
  const double cpu = CpuSeconds() - cpuStart;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("WaitPumping(3000): waited %.1f ms, processor %.2f ms = %.3f %% of one core\n", wall * 1e3, cpu * 1e3,
              100.0 * cpu / wall);
  return 0;
}
