/*
 * Checks the order, timing and cancelling of calls on a TimedScheduler. Its clock moves only when
 * a test calls Advance, so nothing here depends on real time: a test schedules calls, advances by
 * chosen steps, and compares what ran. Callbacks run inside Advance, and they may themselves
 * schedule or cancel calls. One-shot calls leave the pending list once run, while repeating ones
 * stay until cancelled.
 */
#include "engine/services/TimedScheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/services/LogCapture.h"

namespace {

using eng::TimedScheduler;
using eng::TimerId;

class TimedSchedulerTest : public ::testing::Test {
protected:
  // The callback pushes a copy of the name, so a repeating call can run it more than once. It
  // holds the fixture's pointer and must not outlive it.
  std::function<void()> Record(std::string name) {
    return [this, name = std::move(name)] { calls.push_back(name); };
  }

  TimedScheduler scheduler;
  std::vector<std::string> calls;
};

// With the clock at 0, CallAfter(0.2) and CallAt(0.2) fall due together, so b3 ties with b1 and b2
// and comes last by order of scheduling.
TEST_F(TimedSchedulerTest, RunsDueCallsByTimeThenInTheOrderScheduled) {
  scheduler.CallAfter(0.3, Record("c"));
  scheduler.CallAfter(0.1, Record("a"));
  scheduler.CallAfter(0.2, Record("b1"));
  scheduler.CallAfter(0.2, Record("b2"));
  scheduler.CallAt(0.2, Record("b3"));

  scheduler.Advance(1.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b1", "b2", "b3", "c"}));
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(TimedSchedulerTest, CallRunsOnTheStepThatReachesItsTime) {
  scheduler.CallAfter(0.1, Record("due"));
  for (int i = 0; i < 9; ++i) scheduler.Advance(0.01);
  EXPECT_TRUE(calls.empty()) << "at " << scheduler.Now();
  scheduler.Advance(0.01);  // ten steps of 0.01 s add up to exactly 0.1 s
  EXPECT_EQ(calls, std::vector<std::string>{"due"});
  EXPECT_DOUBLE_EQ(scheduler.Now(), 0.1);
}

// At 5.0 the relative call is due at 6.0 and the absolute one at 5.5, so the one scheduled second
// runs first.
TEST_F(TimedSchedulerTest, DelayCountsFromTheTimeOfScheduling) {
  scheduler.Advance(5.0);
  scheduler.CallAfter(1.0, Record("late"));
  scheduler.CallAt(5.5, Record("absolute"));
  scheduler.Advance(0.5);
  EXPECT_EQ(calls, std::vector<std::string>{"absolute"});
  scheduler.Advance(0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"absolute", "late"}));
}

TEST_F(TimedSchedulerTest, CancelledCallNeverRuns) {
  const TimerId id = scheduler.CallAfter(1.0, Record("cancelled"));
  scheduler.CallAfter(1.0, Record("kept"));
  EXPECT_TRUE(scheduler.Cancel(id));
  EXPECT_FALSE(scheduler.Cancel(id));
  scheduler.Advance(2.0);
  EXPECT_EQ(calls, std::vector<std::string>{"kept"});
}

// Both calls are due within the one Advance, so a cancel must take effect in the middle of a pass.
// The lambda takes victim by reference because its id is only known after the lambda is scheduled.
TEST_F(TimedSchedulerTest, CallbackCanCancelALaterCallOfTheSamePass) {
  TimerId victim = 0;
  scheduler.CallAfter(0.1, [&] {
    calls.push_back("canceller");
    EXPECT_TRUE(scheduler.Cancel(victim));
  });
  victim = scheduler.CallAfter(0.2, Record("victim"));
  scheduler.Advance(1.0);
  EXPECT_EQ(calls, std::vector<std::string>{"canceller"});
}

TEST_F(TimedSchedulerTest, RunOneShotCallCannotBeCancelled) {
  const TimerId id = scheduler.CallAfter(0.1, Record("ran"));
  scheduler.Advance(0.1);
  EXPECT_FALSE(scheduler.IsPending(id));
  EXPECT_FALSE(scheduler.Cancel(id));
}

// A zero delay is already due when scheduled, yet it waits for the next Advance. Otherwise a
// callback that schedules itself again with no delay would keep one Advance running for ever.
TEST_F(TimedSchedulerTest, CallsScheduledFromACallbackWaitForTheNextAdvance) {
  scheduler.CallAfter(0.0, [&] {
    calls.push_back("outer");
    scheduler.CallAfter(0.0, [&] {
      calls.push_back("inner");
      scheduler.CallAfter(0.0, Record("innermost"));
    });
  });
  scheduler.Advance(0.0);
  EXPECT_EQ(calls, std::vector<std::string>{"outer"});
  scheduler.Advance(0.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
  scheduler.Advance(1.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "innermost"}));
}

TEST_F(TimedSchedulerTest, RepeatingCallRunsOncePerInterval) {
  int count = 0;
  scheduler.CallEvery(0.5, [&] { ++count; });
  for (int i = 0; i < 8; ++i) scheduler.Advance(0.25);
  EXPECT_EQ(count, 4);
}

// At 2.2 the periods 0.5, 1.0, 1.5 and 2.0 have all passed, but the call runs once. The next run
// stays on the original grid at 2.5 instead of moving to 2.2 + 0.5 = 2.7.
TEST_F(TimedSchedulerTest, LongStepRunsARepeatOnceAndDropsTheMissedPeriods) {
  std::vector<double> times;
  scheduler.CallEvery(0.5, [&] { times.push_back(scheduler.Now()); });
  scheduler.Advance(2.2);
  scheduler.Advance(0.2);  // 2.4: the next period is 2.5
  scheduler.Advance(0.1);
  EXPECT_EQ(times, (std::vector<double>{2.2, 2.5}));
}

// Unlike a one-shot call that has run, a repeating one is still cancellable from inside its own
// callback, and it must not be queued again afterwards.
TEST_F(TimedSchedulerTest, RepeatingCallCanCancelItself) {
  int count = 0;
  TimerId id = 0;
  id = scheduler.CallEvery(1.0, [&] {
    if (++count == 3) {
      EXPECT_TRUE(scheduler.Cancel(id));
    }
  });
  for (int i = 0; i < 10; ++i) scheduler.Advance(1.0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

// A zero interval never moves the due time forward, so catching up period by period would not end;
// one run per Advance is the rule, even for a step of 0.
TEST_F(TimedSchedulerTest, ZeroIntervalRepeatsOncePerAdvance) {
  int count = 0;
  scheduler.CallEvery(0.0, [&] { ++count; });
  scheduler.Advance(0.016);
  scheduler.Advance(0.016);
  scheduler.Advance(0.0);
  EXPECT_EQ(count, 3);
}

TEST_F(TimedSchedulerTest, BackwardOrInvalidStepsAreIgnoredWithAWarning) {
  eng::LogCapture log;
  scheduler.Advance(1.0);
  scheduler.Advance(-0.5);
  // NaN compares false with everything, so a test for a negative step alone would let it through
  // and spoil the clock.
  scheduler.Advance(std::nan(""));
  EXPECT_DOUBLE_EQ(scheduler.Now(), 1.0);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 2u);
}

TEST_F(TimedSchedulerTest, CancelAllDropsEverything) {
  scheduler.CallAfter(1.0, Record("a"));
  scheduler.CallEvery(1.0, Record("b"));
  scheduler.CancelAll();
  scheduler.Advance(5.0);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
