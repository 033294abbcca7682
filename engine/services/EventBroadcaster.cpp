/*
 * Calls listeners by event name. Each entry is shared by two maps, byName_ for broadcasting and
 * byId_ for removal, and both must change together. A removed flag on the entry reaches broadcasts
 * already under way, which work on a copy of the list.
 */
#include "engine/services/EventBroadcaster.h"

#include <utility>

#include "engine/services/Log.h"

namespace eng {

ListenerId EventBroadcaster::AddListener(std::string eventName, Listener listener) {
  // Naming the ListenerWithArg type selects the other overload, which does the registering.
  return AddListener(std::move(eventName),
                     ListenerWithArg([call = std::move(listener)](const std::any&) { call(); }));
}

ListenerId EventBroadcaster::AddListener(std::string eventName, ListenerWithArg listener) {
  auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(eventName), std::move(listener)});
  byName_[entry->eventName].push_back(entry);
  byId_.emplace(entry->id, entry);
  return entry->id;
}

void EventBroadcaster::RemoveListener(ListenerId id) {
  const auto found = byId_.find(id);
  if (found == byId_.end()) return;
  // Keeps the entry alive after it leaves byId_, since its name is still needed to find the list.
  const std::shared_ptr<Entry> entry = found->second;
  byId_.erase(found);
  entry->removed = true;
  const auto list = byName_.find(entry->eventName);
  std::erase(list->second, entry);
  if (list->second.empty()) byName_.erase(list);
}

void EventBroadcaster::Broadcast(std::string_view eventName) { Broadcast(eventName, std::any()); }

void EventBroadcaster::Broadcast(std::string_view eventName, const std::any& argument) {
  const auto list = byName_.find(eventName);
  if (list == byName_.end()) {
    // emplace reports true only for a new name, so each name is warned about once.
    if (warnedNames_.emplace(eventName).second) {
      Log::Warning("Events: no listener for \"" + std::string(eventName) + "\"");
    }
    return;
  }
  // The snapshot keeps each listener alive through its own call, even if it removes itself.
  const EntryList snapshot = list->second;
  // Listeners added during the calls are not in the copy and first hear the next broadcast.
  for (const auto& entry : snapshot) {
    if (!entry->removed) entry->call(argument);
  }
}

// Marking the entries stops a broadcast in progress from calling the rest. nextId_ is not reset,
// so an old id cannot remove a later listener.
void EventBroadcaster::Cleanup() {
  for (auto& [id, entry] : byId_) entry->removed = true;
  byId_.clear();
  byName_.clear();
}

std::size_t EventBroadcaster::ListenerCount(std::string_view eventName) const {
  const auto list = byName_.find(eventName);
  return list == byName_.end() ? 0 : list->second.size();
}

EventBroadcaster& Events() {
  static EventBroadcaster events;
  return events;
}

}  // namespace eng
