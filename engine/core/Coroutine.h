#pragma once
#include "engine/core/StdCoroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

/// Sequences: C++20 coroutines that wait for game time, the next frame, the end of the frame
/// or the next physics step. A `Task` is the coroutine's return type; it is started on an
/// owner (Component::StartCoroutine or CoroutineScheduler::Start) and may co_await another Task
/// (the inner one runs to its end first).
namespace eng {

class Component;
class CoroutineScheduler;
struct CoroutineRunner;

class Task {
 public:
  struct promise_type {
    CoroutineRunner* runner = nullptr;
    std::coroutine_handle<> continuation;
    Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  ~Task();

  /// co_await of a Task runs it as a child sequence of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  [[nodiscard]] Handle Release() { Handle h = handle_; handle_ = {}; return h; }
  [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

/// What a suspended sequence waits for.
enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until };

/// Bookkeeping of one running top-level sequence.
struct CoroutineRunner {
  CoroutineScheduler* scheduler = nullptr;
  Task::Handle root;
  std::coroutine_handle<> resumePoint;
  Component* owner = nullptr;  // null: owned by the scheduler's user (e.g. a service)
  uint32_t id = 0;
  WaitKind wait = WaitKind::None;
  double wakeTime = 0;
  uint64_t waitFrame = 0;
  std::function<bool()> until;
  bool running = false;
  bool stopRequested = false;
  bool done = false;
};

/// Lets an owner stop its sequence; reads as not running once the sequence ended or stopped.
class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  CoroutineHandle(CoroutineScheduler* s, uint32_t id) : scheduler_(s), id_(id) {}
  [[nodiscard]] bool IsRunning() const;
  void Stop();
  [[nodiscard]] explicit operator bool() const { return IsRunning(); }

 private:
  CoroutineScheduler* scheduler_ = nullptr;
  uint32_t id_ = 0;
};

/// Clock values a scheduler reads; filled by the scene each frame.
struct CoroutineClock {
  double gameTime = 0;
  double realTime = 0;
  uint64_t frame = 0;
};

/// Runs sequences: resumes them at the right points of the frame.
class CoroutineScheduler {
 public:
  explicit CoroutineScheduler(const CoroutineClock& clock) : clock_(clock) {}
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;

  /// Starts a sequence: it runs at once until its first wait.
  CoroutineHandle Start(Task task, Component* owner = nullptr);
  void Stop(uint32_t id);
  [[nodiscard]] bool IsRunning(uint32_t id) const;
  void StopAllOwnedBy(const Component* owner);
  void StopAll();

  /// Resume points, called by the scene's frame loop.
  void ResumeFixedStep();
  void ResumeFrame();      // next-frame, game-time, real-time and condition waits
  void ResumeEndOfFrame();
  [[nodiscard]] size_t RunningCount() const;

  /// Internal: called by the awaitables when a sequence suspends.
  void Suspend(CoroutineRunner* runner, std::coroutine_handle<> at, WaitKind kind, double seconds = 0,
               std::function<bool()> until = {});
  [[nodiscard]] const CoroutineClock& clock() const { return clock_; }

 private:
  void Resume(CoroutineRunner& r);
  void ResumeWhere(bool (*ready)(const CoroutineRunner&, const CoroutineClock&));
  void Reap();

  const CoroutineClock& clock_;
  std::vector<std::unique_ptr<CoroutineRunner>> runners_;
  uint32_t nextId_ = 1;
};

namespace detail {
template <WaitKind Kind>
struct WaitAwaiter {
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) {
    CoroutineRunner* r = h.promise().runner;
    r->scheduler->Suspend(r, h, Kind, seconds, std::move(until));
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time (follows the time scale).
inline auto WaitForSeconds(double seconds) { return detail::WaitAwaiter<WaitKind::Seconds>{seconds, {}}; }
/// Waits `seconds` of real time.
inline auto WaitForRealSeconds(double seconds) { return detail::WaitAwaiter<WaitKind::RealSeconds>{seconds, {}}; }
/// Waits for the next frame (resumes after that frame's updates).
inline auto NextFrame() { return detail::WaitAwaiter<WaitKind::NextFrame>{}; }
/// Waits for the end of the current frame (after drawing).
inline auto EndOfFrame() { return detail::WaitAwaiter<WaitKind::EndOfFrame>{}; }
/// Waits for the next physics step (resumes right after it).
inline auto NextFixedStep() { return detail::WaitAwaiter<WaitKind::FixedStep>{}; }
/// Waits until `condition` holds, tested once a frame.
inline auto WaitUntil(std::function<bool()> condition) {
  return detail::WaitAwaiter<WaitKind::Until>{0, std::move(condition)};
}

}  // namespace eng
