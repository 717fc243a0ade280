// The least a Qt Widgets program does to put a line of text on screen: one
// label in a window of the same size, ending at its first paint. Drawing any
// text makes Qt read the system's font list, which an empty window skips.

#include <QApplication>
#include <QLabel>

#include "bench/quit_on_first_paint.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QLabel window(QStringLiteral("Hello, world"));
  window.resize(625, 462);
  QuitOnFirstPaint quit(&window);
  window.show();
  return application.exec();
}
