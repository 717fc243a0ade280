#include "event_pump.h"

#include <QCoreApplication>

EventPump::EventPump(std::chrono::milliseconds interval) : interval_ms_(interval.count()) {
  since_events_.start();
}

void EventPump::Check() {
  calls_ = 0;
  if (since_events_.elapsed() < interval_ms_) return;
  since_events_.restart();
  QCoreApplication::processEvents();
}
