/*
 * Keeps one process-wide paused flag and calls the listeners when it flips. Ids come from a rising
 * counter, so walking the ordered map calls listeners in the order they were added.
 */
#include "engine/platform/AppPause.h"

#include <map>

#include "engine/services/Log.h"

namespace eng::AppPause {
namespace {

struct State {
  std::map<std::uint64_t, Listener> listeners;
  std::uint64_t next = 1;
  bool paused = false;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

std::uint64_t AddListener(Listener listener) {
  State& s = Current();
  const std::uint64_t id = s.next++;
  s.listeners[id] = std::move(listener);
  return id;
}

void RemoveListener(std::uint64_t id) { Current().listeners.erase(id); }

void Report(bool paused) {
  State& s = Current();
  if (s.paused == paused) return;
  s.paused = paused;
  Log::Info(paused ? "App paused" : "App resumed");
  // The copy lets a listener add or remove others while being told: a removed one is skipped, an
  // added one waits for the next change.
  auto copy = s.listeners;
  for (auto& [id, listener] : copy)
    if (listener && s.listeners.contains(id)) listener(paused);
}

bool IsPaused() { return Current().paused; }

void Reset() {
  Current().listeners.clear();
  // The id counter runs on, so an id from before the reset can't remove a newer listener.
  Current().paused = false;
}

}  // namespace eng::AppPause
