// The window program as app/main_qt.cpp starts it, on the shipped areacode.txt
// beside this executable, ending at the window's first paint.

#include <QApplication>

#include "bench/quit_on_first_paint.h"
#include "window/qt/application.h"
#include "window/qt/form_window.h"

int main(int /*argc*/, char* argv[]) {
  int no_arguments = 1;
  QApplication application(no_arguments, argv);
  SetUpApplication(application);
  FormWindow Form1;
  QuitOnFirstPaint quit(&Form1);
  Form1.show();
  return application.exec();
}
