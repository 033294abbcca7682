#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

/// Identifies one added listener; 0 is never a valid id.
using ListenerId = std::uint64_t;

/// Calls the listeners of a named event, in the order they were added. Main thread only.
///
/// A broadcast calls the listeners present when it starts: one added during the broadcast waits for the next,
/// one removed during it is not called any more. The first broadcast of a name nobody listens to logs one
/// warning; later ones stay quiet.
class EventBroadcaster {
public:
  using Listener = std::function<void()>;
  using ListenerWithArg = std::function<void(const std::any&)>;

  ListenerId AddListener(std::string eventName, Listener listener);
  /// The argument is empty when the broadcast carries none.
  ListenerId AddListener(std::string eventName, ListenerWithArg listener);
  /// Unknown or already removed ids are ignored.
  void RemoveListener(ListenerId id);
  void Broadcast(std::string_view eventName);
  void Broadcast(std::string_view eventName, const std::any& argument);
  /// Removes every listener of every event.
  void Cleanup();

  [[nodiscard]] std::size_t ListenerCount(std::string_view eventName) const;

private:
  struct Entry {
    ListenerId id;
    std::string eventName;
    ListenerWithArg call;
    bool removed = false;
  };
  using EntryList = std::vector<std::shared_ptr<Entry>>;

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  std::unordered_map<std::string, EntryList, NameHash, std::equal_to<>> byName_;
  std::unordered_map<ListenerId, std::shared_ptr<Entry>> byId_;
  std::set<std::string, std::less<>> warnedNames_;
  ListenerId nextId_ = 1;
};

/// The broadcaster the game uses, alive for the whole process.
EventBroadcaster& Events();

}  // namespace eng
