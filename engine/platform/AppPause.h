#pragma once
#include <cstdint>
#include <functional>

/// The app going to the background (window minimised, hidden or out of focus) and coming back, as the
/// phone reports its app's pause and resume. The host reports; managers listen. Main thread only.
namespace eng::AppPause {

using Listener = std::function<void(bool paused)>;

/// Listeners hear every change, in the order they were added.
std::uint64_t AddListener(Listener listener);
void RemoveListener(std::uint64_t id);
/// Tells the listeners when the state changes; a repeat of the current state is ignored.
void Report(bool paused);
[[nodiscard]] bool IsPaused();
/// Forgets the listeners and the state (a new run of the app).
void Reset();

}  // namespace eng::AppPause
