// The least a Qt Widgets program does to put a window on screen: an empty
// window of the same size, ending at its first paint. The floor that
// startup_window is measured against.

#include <QApplication>
#include <QWidget>

#include "bench/quit_on_first_paint.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(625, 462);
  QuitOnFirstPaint quit(&window);
  window.show();
  return application.exec();
}
