/*
 * Runs a coroutine through ServiceSequences and checks that its waits follow the global Scheduler
 * clock, which is advanced before the sequences on each step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/ServiceSequences.h"
#include "engine/services/TimedScheduler.h"

using namespace eng;

namespace {
Task Retry(std::vector<double>& at, TimedScheduler& clock) {
  for (double delay : {1.0, 2.0, 4.0}) {
    co_await WaitForSeconds(delay);
    at.push_back(clock.Now());
  }
}
}  // namespace

TEST(ServiceSequencesTest, WaitsRunOnTheSchedulerClockNotGameTime) {
  ServiceSequences seq;
  std::vector<double> at;
  double start = Scheduler().Now();
  CoroutineHandle h = seq.Start(Retry(at, Scheduler()));
  for (int i = 0; i < 100 && h.IsRunning(); ++i) {
    Scheduler().Advance(0.1);
    seq.Advance();
  }
  ASSERT_EQ(at.size(), 3u);
  // The waits add up: 1, 1 + 2 = 3, 3 + 4 = 7. The tolerance allows one 0.1 s step of lateness.
  EXPECT_NEAR(at[0] - start, 1.0, 0.11);
  EXPECT_NEAR(at[1] - start, 3.0, 0.11);
  EXPECT_NEAR(at[2] - start, 7.0, 0.11);
}
