#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

/// A callable value with no result that can hold several targets, called in the order added.
/// An empty value has nothing to call.
namespace game {

template <class... Args>
class Callback {
 public:
  using Target = std::function<void(Args...)>;
  Callback() = default;
  Callback(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, Callback>>>
  Callback(F&& f) {  // NOLINT: a lambda stands where a callback is expected
    Add(std::forward<F>(f));
  }

  /// Appends a target; the earlier ones stay.
  Callback& Add(Target target) {
    if (target) targets_.push_back(std::move(target));
    return *this;
  }
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, Callback>>>
  Callback& operator+=(F&& f) {
    return Add(Target(std::forward<F>(f)));
  }
  Callback& operator+=(const Callback& other) {
    for (const auto& t : other.targets_) targets_.push_back(t);
    return *this;
  }
  void operator()(Args... args) const {
    // A copy: a target may replace or clear this value while it runs.
    auto targets = targets_;
    for (auto& t : targets) t(args...);
  }
  [[nodiscard]] explicit operator bool() const { return !targets_.empty(); }
  [[nodiscard]] bool IsEmpty() const { return targets_.empty(); }
  void Clear() { targets_.clear(); }

 private:
  std::vector<Target> targets_;
};

/// Runs a one-shot callback and clears it first, so that it can be set again while running.
template <class... Args>
void RunOnce(Callback<Args...>& cb, Args... args) {
  Callback<Args...> taken = std::move(cb);
  cb.Clear();
  if (taken) taken(args...);
}

}  // namespace game
