#include "window/event_pump.h"

#include "window/form_view.h"

EventPump::EventPump(FormView& view, std::chrono::milliseconds interval)
    : view_(view), interval_(interval), last_events_(std::chrono::steady_clock::now()) {}

void EventPump::Check() {
  calls_ = 0;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_events_ < interval_) return;
  last_events_ = now;
  view_.ProcessEvents();
}
