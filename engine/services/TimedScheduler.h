#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

namespace eng {

/// Identifies one scheduled call; 0 is never a valid id.
using TimerId = std::uint64_t;

/// Delayed and repeating calls on a clock of its own, which moves only when the host calls Advance().
///
/// The clock counts whole microseconds, so equal steps add up exactly and runs are reproducible.
/// One Advance() runs every call due at its new clock value, in due-time order and, for equal times, in the
/// order they were scheduled. A call scheduled from inside a callback never runs in the same Advance(); the
/// next one runs it if it is due by then. Main thread only.
///
/// Sequences that wait for a clock value resume through CallAt().
class TimedScheduler {
public:
  /// Moves the clock forwards by `deltaSeconds` (negative or not-a-number steps are ignored with a warning),
  /// then runs the calls that are due.
  void Advance(double deltaSeconds);
  /// Seconds since the scheduler was created.
  [[nodiscard]] double Now() const;

  /// Runs `call` once, `seconds` from now (at the next Advance() when `seconds` <= 0).
  TimerId CallAfter(double seconds, std::function<void()> call);
  /// Runs `call` once, at the first Advance() whose clock reaches `clockSeconds`.
  TimerId CallAt(double clockSeconds, std::function<void()> call);
  /// Runs `call` every `intervalSeconds`, the first time one interval from now. At most one call per
  /// Advance(): periods skipped by a long step are dropped, not run late. An interval <= 0 means every Advance().
  TimerId CallEvery(double intervalSeconds, std::function<void()> call);

  /// Returns false when the id is unknown, already run (for one-shot calls) or already cancelled.
  /// A repeating call may cancel itself from inside its callback.
  bool Cancel(TimerId id);
  void CancelAll();
  /// Cancels everything and sets the clock back to 0 (a new run of the app in the same process).
  void Reset();

  [[nodiscard]] bool IsPending(TimerId id) const { return keys_.contains(id); }
  [[nodiscard]] std::size_t PendingCount() const { return keys_.size(); }

private:
  using Ticks = std::int64_t;  // microseconds
  struct Key {
    Ticks due;
    std::uint64_t order;
    auto operator<=>(const Key&) const = default;
  };
  struct Timer {
    TimerId id;
    Ticks interval;  // 0 for a one-shot call; repeating calls with interval <= 0 store -1
    std::function<void()> call;
  };

  static Ticks ToTicks(double seconds);
  TimerId Schedule(Ticks due, Ticks interval, std::function<void()> call);
  void Insert(Ticks due, Timer timer);

  Ticks now_ = 0;
  std::uint64_t nextOrder_ = 0;
  TimerId nextId_ = 1;
  std::map<Key, Timer> timers_;
  std::unordered_map<TimerId, Key> keys_;
};

/// The scheduler the game uses, alive for the whole process; the frame loop advances it with each frame's
/// seconds of game time, so it follows the time scale.
TimedScheduler& Scheduler();

}  // namespace eng
