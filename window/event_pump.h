#ifndef AREACODE_WINDOW_EVENT_PUMP_H_
#define AREACODE_WINDOW_EVENT_PUMP_H_

#include <chrono>

class FormView;

// The hook the window hands to a directory scan (a BetweenLines): it lets
// waiting events run, so the window repaints and takes input during a long
// scan, and a button can start another query inside a running one. Each query
// makes its own pump, so nested queries do not share one.
//
// Processing events costs far more than a scan spends on a line, so the pump
// reads the clock only every kCallsPerCheck calls and processes events only
// once interval has passed since it was made or last processed them: a scan
// that ends sooner never stops for events. With an interval of zero it
// processes them at every kCallsPerCheck-th call.
class EventPump {
 public:
  static constexpr int kCallsPerCheck = 64;
  static constexpr std::chrono::milliseconds kDefaultInterval{10};

  EventPump(FormView& view, std::chrono::milliseconds interval = kDefaultInterval);

  // Called after every line a scan passes, so the common path is a counter
  // kept inline here; the clock and the events are out of line.
  void operator()() {
    if (++calls_ < kCallsPerCheck) return;
    Check();
  }

 private:
  void Check();

  FormView& view_;
  const std::chrono::steady_clock::duration interval_;
  int calls_ = 0;  // since the clock was last read
  std::chrono::steady_clock::time_point last_events_;
};

#endif  // AREACODE_WINDOW_EVENT_PUMP_H_
