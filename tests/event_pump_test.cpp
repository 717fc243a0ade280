// The scans' hook: it lets waiting events run, but only every kCallsPerCheck
// calls and only once its interval has passed since it was made or last did.

#include "window/event_pump.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/fake_form_view.h"

namespace {

TEST(EventPump, WithZeroIntervalProcessesEventsAtEveryCheck) {
  FakeFormView view;
  EventPump pump(view, std::chrono::milliseconds(0));
  for (int i = 1; i < EventPump::kCallsPerCheck; ++i) pump();
  EXPECT_EQ(view.event_rounds, 0) << "events ran before the check";
  pump();
  EXPECT_EQ(view.event_rounds, 1);
  for (int i = 0; i < EventPump::kCallsPerCheck; ++i) pump();
  EXPECT_EQ(view.event_rounds, 2);
}

TEST(EventPump, LeavesEventsWaitingWhileItsIntervalHasNotPassed) {
  FakeFormView view;
  EventPump pump(view, std::chrono::hours(1));
  for (int i = 0; i < 10 * EventPump::kCallsPerCheck; ++i) pump();
  EXPECT_EQ(view.event_rounds, 0);
}

}  // namespace
