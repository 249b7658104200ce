// GoogleTest main for the screen tests: the application object is made only
// when tests run, so listing them needs no display. The user's home, data and
// settings folders are a temporary folder of the run's own (each screen test
// then has its own, see AudioTree).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>

#include "Application.h"

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
  ::testing::InitGoogleTest(&argc, argv);
  if (listing) return RUN_ALL_TESTS();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  for (const auto& [name, folder] : {std::pair{"HOME", "/home"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/config"}})
    qputenv(name, (home.path() + QLatin1String(folder)).toLocal8Bit());
  Application app(argc, argv);
  return RUN_ALL_TESTS();
}
