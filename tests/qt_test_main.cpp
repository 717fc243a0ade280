// The main of every test that needs Qt widgets: the application is set up as
// the program sets it up, on the offscreen platform, so no test needs a display
// and none can leave a window on one. The platform is forced here as well as in
// CTest's environment because gtest_discover_tests runs the test binary at
// build time, outside that environment.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "window/qt/application.h"

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QLocale::setDefault(QLocale::c());
  QApplication application(argc, argv);
  SetUpApplication(application);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
