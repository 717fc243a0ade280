#ifndef AREACODE_BENCH_QUIT_ON_FIRST_PAINT_H_
#define AREACODE_BENCH_QUIT_ON_FIRST_PAINT_H_

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Ends the event loop once the watched window has painted for the first time:
// the paint itself runs, then the queued quit. Start-up benchmarks use it to
// time a program from exec to its first picture on screen.
class QuitOnFirstPaint : public QObject {
 public:
  explicit QuitOnFirstPaint(QObject* window) { window->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                Qt::QueuedConnection);
    }
    return false;
  }
};

#endif  // AREACODE_BENCH_QUIT_ON_FIRST_PAINT_H_
