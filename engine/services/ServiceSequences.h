#pragma once
#include "engine/core/Coroutine.h"
#include "engine/services/TimedScheduler.h"

/// Sequences of the services (ads, remote settings, notifications): they live outside the scene
/// and wait on the timed-call scheduler's clock instead of game time.
namespace eng {

class ServiceSequences {
 public:
  ServiceSequences() : scheduler_(clock_) {}
  /// Starts a sequence; it runs at once up to its first wait.
  CoroutineHandle Start(Task task) { return scheduler_.Start(std::move(task)); }
  /// Resumes the sequences whose waits are over; the host calls it once a frame, after the
  /// timed-call scheduler has advanced.
  void Advance();
  void StopAll() { scheduler_.StopAll(); }
  [[nodiscard]] size_t RunningCount() const { return scheduler_.RunningCount(); }

 private:
  CoroutineClock clock_;
  CoroutineScheduler scheduler_;
};

/// Waits until the timed-call scheduler's clock (seconds since it started) has reached `clockSeconds`:
/// the wait ends at the first Advance() at or after that value, never in the one it began in.
[[nodiscard]] inline auto WaitForClock(double clockSeconds) {
  return WaitUntil([clockSeconds] { return Scheduler().Now() >= clockSeconds; });
}

/// The process's service sequences.
[[nodiscard]] ServiceSequences& ServiceSequencer();

}  // namespace eng
