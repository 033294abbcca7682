/*
 * Keeps a table of string settings and tells listeners when it has been replaced. LoadFile reads
 * and checks a file into a temporary map, and the store changes only once that has worked, so a
 * failed load keeps the former values and source and notifies nobody. Values and source are both
 * set before NotifyUpdated runs, so a listener that queries the store sees the new state.
 */
#include "engine/services/RemoteSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/Log.h"

namespace eng {

bool RemoteSettingsStore::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warning("RemoteSettings: cannot read " + file.string() + ", skipped");
    return false;
  }
  // One byte past the limit is enough to know: a huge file (or one that never ends) is not read whole.
  std::string text(kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Trims the zero-filled buffer to the bytes that arrived: a 10-byte file leaves 10 characters.
  // An empty file leaves an empty text, which is not valid JSON and is refused below.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxFileBytes) {
    Log::Error("RemoteSettings: " + file.string() + " is larger than " + std::to_string(kMaxFileBytes) +
               " bytes, skipped");
    return false;
  }
  // With `false` as the last argument a syntax error gives a discarded value instead of an
  // exception.
  nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    Log::Error("RemoteSettings: " + file.string() + " is not a JSON object of strings, skipped");
    return false;
  }
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : object.items()) {
    if (!value.is_string()) {
      Log::Error("RemoteSettings: \"" + key + "\" in " + file.string() + " is not a string, left out");
      continue;
    }
    values[key] = value.get<std::string>();
  }
  source_ = file;
  Log::Info("RemoteSettings: " + std::to_string(values.size()) + " keys from " + file.string());
  values_ = std::move(values);
  NotifyUpdated();
  return true;
}

bool RemoteSettingsStore::LoadFirst(const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) {
    if (file.empty()) continue;
    // An empty object `{}` counts as loaded, with 0 keys, and ends the search.
    if (LoadFile(file)) return true;
  }
  return false;
}

void RemoteSettingsStore::SetValues(std::map<std::string, std::string> values) {
  values_ = std::move(values);
  source_.clear();
  NotifyUpdated();
}

// Drops the listeners as well and notifies nobody. The id counter runs on, so an id from before
// the call cannot remove a listener added later.
void RemoteSettingsStore::Clear() {
  values_.clear();
  source_.clear();
  listeners_.clear();
}

std::string RemoteSettingsStore::GetString(const std::string& key) const {
  const auto it = values_.find(key);
  return it != values_.end() ? it->second : std::string();
}

std::uint64_t RemoteSettingsStore::AddUpdatedListener(UpdateListener listener) {
  const std::uint64_t id = nextListener_++;
  listeners_[id] = std::move(listener);
  return id;
}

void RemoteSettingsStore::RemoveUpdatedListener(std::uint64_t id) { listeners_.erase(id); }

void RemoteSettingsStore::NotifyUpdated() {
  // Iterates over a copy because a listener may add or remove listeners while it runs. Such
  // changes take effect from the next notification: a listener removed during this pass can still
  // be called in it.
  auto copy = listeners_;
  for (auto& [id, listener] : copy)
    if (listener) listener();
}

RemoteSettingsStore& RemoteSettings() {
  static RemoteSettingsStore store;
  return store;
}

}  // namespace eng
