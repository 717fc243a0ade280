// The scans' hook: it lets waiting events run, but only every kCallsPerCheck
// calls and only once its interval has passed since it was made or last did.

#include "event_pump.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <chrono>

namespace {

// Counts the events delivered to it.
class Counter : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    ++delivered;
    return true;
  }
  int delivered = 0;
};

TEST(EventPump, WithZeroIntervalProcessesEventsAtEveryCheck) {
  Counter counter;
  EventPump pump(std::chrono::milliseconds(0));
  QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
  for (int i = 1; i < EventPump::kCallsPerCheck; ++i) pump();
  EXPECT_EQ(counter.delivered, 0) << "events ran before the check";
  pump();
  EXPECT_EQ(counter.delivered, 1);

  QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
  for (int i = 0; i < EventPump::kCallsPerCheck; ++i) pump();
  EXPECT_EQ(counter.delivered, 2);
}

TEST(EventPump, LeavesEventsWaitingWhileItsIntervalHasNotPassed) {
  Counter counter;
  EventPump pump(std::chrono::hours(1));
  QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
  for (int i = 0; i < 10 * EventPump::kCallsPerCheck; ++i) pump();
  EXPECT_EQ(counter.delivered, 0);

  QCoreApplication::removePostedEvents(&counter);
}

}  // namespace
