#pragma once
#include <functional>
#include <memory>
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

/// A callback many holders share (the balls of a volley and their one landing callback): copying
/// it copies a pointer. Made from a Callback, a callable or null like a Callback.
template <class... Args>
class SharedCallback {
 public:
  SharedCallback() = default;
  SharedCallback(std::nullptr_t) {}
  SharedCallback(Callback<Args...> callback)  // NOLINT: stands where a Callback is expected
      : target_(callback ? std::make_shared<const Callback<Args...>>(std::move(callback)) : nullptr) {}
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, SharedCallback> &&
                                              !std::is_same_v<std::decay_t<F>, Callback<Args...>>>>
  SharedCallback(F&& f) : SharedCallback(Callback<Args...>(std::forward<F>(f))) {}  // NOLINT: as above

  void operator()(Args... args) const {
    // Kept alive while it runs: a target may replace the holder's value.
    if (auto target = target_) (*target)(args...);
  }
  [[nodiscard]] explicit operator bool() const { return target_ != nullptr; }
  /// Whether both are copies of the same callback (two empty values are).
  [[nodiscard]] bool SharesTargetWith(const SharedCallback& other) const { return target_ == other.target_; }

 private:
  std::shared_ptr<const Callback<Args...>> target_;
};

/// Runs a one-shot callback and clears it first, so that it can be set again while running.
template <class... Args>
void RunOnce(Callback<Args...>& cb, Args... args) {
  Callback<Args...> taken = std::move(cb);
  cb.Clear();
  if (taken) taken(args...);
}

}  // namespace game
