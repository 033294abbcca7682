/*
 * Runs delayed and repeating calls on a clock that moves in whole ticks. One map orders the calls
 * by due time and then by insertion; a second maps each id to its key there, so a call can be
 * cancelled without a search. The two must change together, as Insert, Cancel and Advance do.
 * Advance moves the clock, collects the due ids, then runs them one by one, putting a repeating
 * call back before its callback runs.
 */
#include "engine/services/TimedScheduler.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/services/Log.h"

namespace eng {
namespace {
constexpr double kTicksPerSecond = 1'000'000.0;
constexpr std::int64_t kRepeatEveryAdvance = -1;
}  // namespace

TimedScheduler::Ticks TimedScheduler::ToTicks(double seconds) {
  if (std::isnan(seconds)) return 0;
  // A quarter of the tick range keeps the rounding below within 64 bits and leaves headroom for
  // adding the result to the clock.
  constexpr double kMaxSeconds = static_cast<double>(std::numeric_limits<Ticks>::max() / 4) / kTicksPerSecond;
  if (seconds > kMaxSeconds) seconds = kMaxSeconds;
  if (seconds < -kMaxSeconds) seconds = -kMaxSeconds;
  return static_cast<Ticks>(std::llround(seconds * kTicksPerSecond));
}

double TimedScheduler::Now() const { return static_cast<double>(now_) / kTicksPerSecond; }

TimerId TimedScheduler::CallAfter(double seconds, std::function<void()> call) {
  return Schedule(now_ + ToTicks(seconds), 0, std::move(call));
}

TimerId TimedScheduler::CallAt(double clockSeconds, std::function<void()> call) {
  return Schedule(ToTicks(clockSeconds), 0, std::move(call));
}

TimerId TimedScheduler::CallEvery(double intervalSeconds, std::function<void()> call) {
  const Ticks interval = ToTicks(intervalSeconds);
  // An interval that rounds to zero ticks also lands here: 0.0000004 s is 0.4 ticks, so it repeats
  // on every Advance.
  if (interval <= 0) return Schedule(now_, kRepeatEveryAdvance, std::move(call));
  return Schedule(now_ + interval, interval, std::move(call));
}

TimerId TimedScheduler::Schedule(Ticks due, Ticks interval, std::function<void()> call) {
  const TimerId id = nextId_++;
  Insert(due, Timer{id, interval, std::move(call)});
  return id;
}

void TimedScheduler::Insert(Ticks due, Timer timer) {
  // A repeat put back keeps its id but gets a new order number, so it runs after calls already
  // waiting for the same tick.
  const Key key{due, nextOrder_++};
  keys_[timer.id] = key;
  timers_.emplace(key, std::move(timer));
}

bool TimedScheduler::Cancel(TimerId id) {
  const auto found = keys_.find(id);
  if (found == keys_.end()) return false;
  // Erased first, because `found` holds the key needed to find the timer.
  timers_.erase(found->second);
  keys_.erase(found);
  return true;
}

void TimedScheduler::CancelAll() {
  timers_.clear();
  keys_.clear();
}

void TimedScheduler::Reset() {
  // The id counter is not reset, so an id kept from before cannot cancel a new call.
  CancelAll();
  now_ = 0;
}

void TimedScheduler::Advance(double deltaSeconds) {
  const Ticks delta = ToTicks(deltaSeconds);
  // Not-a-number converts to 0 ticks, so it needs its own test. An ignored step leaves the clock
  // alone, but the calls already due still run below.
  if (std::isnan(deltaSeconds) || delta < 0) {
    Log::Warning("Scheduler: ignored a clock step of " + std::to_string(deltaSeconds) + " s");
  } else {
    now_ += delta;
  }

  // Only the calls due when this pass starts run in it; whatever they schedule waits for the next pass.
  std::vector<TimerId> due;
  for (const auto& [key, timer] : timers_) {
    if (key.due > now_) break;
    due.push_back(timer.id);
  }
  for (const TimerId id : due) {
    const auto found = keys_.find(id);
    if (found == keys_.end()) continue;  // cancelled by an earlier callback of this pass
    const auto node = timers_.find(found->second);
    Timer timer = std::move(node->second);
    const Ticks lastDue = node->first.due;
    timers_.erase(node);
    keys_.erase(found);

    if (timer.interval == 0) {
      timer.call();
      continue;
    }
    Ticks nextDue = now_;
    if (timer.interval > 0) {
      // Keeps the original rhythm: with an interval of 10, last due at 10 and the clock at 35,
      // periods is 25 / 10 + 1 = 3 and the next call is due at 40. Those for 20 and 30 are
      // dropped.
      const Ticks periods = (now_ - lastDue) / timer.interval + 1;
      nextDue = lastDue + periods * timer.interval;
    }
    // Rescheduled before the call so that the callback can cancel its own repeat; the callback runs from
    // the rescheduled entry's copy so that cancelling does not destroy the function while it runs.
    std::function<void()> call = timer.call;
    Insert(nextDue, std::move(timer));
    call();
  }
}

TimedScheduler& Scheduler() {
  static TimedScheduler scheduler;
  return scheduler;
}

}  // namespace eng
