#ifndef AREACODE_WINDOW_EVENT_PUMP_H_
#define AREACODE_WINDOW_EVENT_PUMP_H_

#include <QElapsedTimer>
#include <chrono>

// The hook the window hands to the directory scans (a BetweenLines): it lets
// waiting events run, so the window repaints and takes input during a long
// scan, and a button can start another query inside a running one.
//
// Processing events costs far more than a scan spends on a line, so the pump
// reads the clock only every kCallsPerCheck calls and processes events only
// when interval has passed since it last did. With an interval of zero it
// processes them at every kCallsPerCheck-th call.
class EventPump {
 public:
  static constexpr int kCallsPerCheck = 64;
  static constexpr std::chrono::milliseconds kDefaultInterval{10};

  explicit EventPump(std::chrono::milliseconds interval = kDefaultInterval);

  void operator()();

  void SetInterval(std::chrono::milliseconds interval) { interval_ms_ = interval.count(); }

 private:
  qint64 interval_ms_;
  int calls_ = 0;  // since the clock was last read
  QElapsedTimer since_events_;
};

#endif  // AREACODE_WINDOW_EVENT_PUMP_H_
