#include "event_pump.h"

#include <QCoreApplication>

EventPump::EventPump(std::chrono::milliseconds interval) : interval_ms_(interval.count()) {
  since_events_.start();
}

void EventPump::operator()() {
  if (++calls_ < kCallsPerCheck) return;
  calls_ = 0;
  if (since_events_.elapsed() < interval_ms_) return;
  // A query started from here may run this same pump; restarting the clock
  // first keeps it from processing events again at once.
  since_events_.restart();
  QCoreApplication::processEvents();
}
