#pragma once
#include "engine/core/Coroutine.h"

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

/// The process's service sequences.
[[nodiscard]] ServiceSequences& ServiceSequencer();

}  // namespace eng
