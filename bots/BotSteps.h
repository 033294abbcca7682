#pragma once
#include <coroutine>
#include <exception>
#include <utility>

/// A bot's step list as a coroutine that the bot's own Update drives: each Resume() runs the list on
/// to its next `co_await BotSteps::NextUpdate{}`. The bots stand first in the scene so that the taps
/// they inject reach the screens in the same frame; the engine's sequences resume after every
/// Update, a frame too late for that, hence this small driver of their own. The list lives in the
/// bot's component and goes with it; Stop() ends it early.
namespace game {

class BotSteps {
 public:
  struct promise_type {
    BotSteps get_return_object() { return BotSteps{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  /// Waits for the bot's next Update.
  struct NextUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  BotSteps() = default;
  BotSteps(BotSteps&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  BotSteps& operator=(BotSteps&& other) noexcept {
    if (this != &other) {
      Stop();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  BotSteps(const BotSteps&) = delete;
  BotSteps& operator=(const BotSteps&) = delete;
  ~BotSteps() { Stop(); }

  /// Runs the list on to its next wait; nothing once it has ended or stopped.
  void Resume() {
    if (handle_ && !handle_.done()) handle_.resume();
  }
  /// True while the list has steps left to run.
  [[nodiscard]] bool running() const { return handle_ && !handle_.done(); }
  void Stop() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  explicit BotSteps(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace game
