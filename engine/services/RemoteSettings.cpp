/*
 * Loads string settings from JSON files, answers lookups by key and tells listeners when the
 * values change. ReadObject reduces any read or parse problem to a discarded value, which the
 * loaders take as a sign to leave the store alone or try the next file. A load that succeeds ends
 * in Replace, which stores values and source before notifying.
 */
#include "engine/services/RemoteSettings.h"

#include <string>

#include "engine/services/Log.h"
#include "engine/services/RegularFile.h"

namespace eng {

nlohmann::json RemoteSettingsStore::ReadObject(const std::filesystem::path& file) {
  const FileRead read = ReadRegularFile(file, kMaxFileBytes);
  if (read.outcome == FileRead::Outcome::TooLarge) {
    Log::Error("RemoteSettings: " + file.string() + " is " + read.why + ", skipped");
    return nlohmann::json::value_t::discarded;
  }
  if (!read.ok()) {
    Log::Warning("RemoteSettings: cannot read " + file.string() + " (" + read.why + "), skipped");
    return nlohmann::json::value_t::discarded;
  }
  nlohmann::json object = nlohmann::json::parse(read.text, nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    Log::Error("RemoteSettings: " + file.string() + " is not a JSON object of strings, skipped");
    return nlohmann::json::value_t::discarded;
  }
  return object;
}

bool RemoteSettingsStore::LoadFile(const std::filesystem::path& file) {
  const nlohmann::json object = ReadObject(file);
  // An object without a single string member is not a failure: it gets past this check, empties
  // the store and returns true.
  if (object.is_discarded()) return false;
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : object.items()) {
    if (!value.is_string()) {
      Log::Error("RemoteSettings: \"" + key + "\" in " + file.string() + " is not a string, left out");
      continue;
    }
    values[key] = value.get<std::string>();
  }
  Log::Info("RemoteSettings: " + std::to_string(values.size()) + " keys from " + file.string());
  Replace(std::move(values), file);
  return true;
}

bool RemoteSettingsStore::LoadFirst(const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) {
    if (file.empty()) continue;
    if (LoadFile(file)) return true;
  }
  return false;
}

bool RemoteSettingsStore::LoadOverBundled(const std::filesystem::path& bundled,
                                          const std::vector<std::filesystem::path>& files) {
  std::map<std::string, std::string> shipped;
  const bool haveBundled = !bundled.empty() && LoadFile(bundled);
  // Copied because Replace overwrites values_ later. LoadFile has already notified listeners, so
  // when a file is then laid over the bundled one they are called twice, first with the bundled
  // values alone.
  if (haveBundled) shipped = values_;
  for (const auto& file : files) {
    if (file.empty()) continue;
    const nlohmann::json object = ReadObject(file);
    if (object.is_discarded()) continue;
    // Starts from the bundled values and overwrites key by key: bundled a=1, b=2 under a file with
    // b=3, c=4 gives a=1, b=3, c=4, and "a" is reported as lacking.
    std::map<std::string, std::string> values = shipped;
    std::string lacking;
    for (const auto& [key, value] : shipped) {
      if (!object.contains(key)) lacking += (lacking.empty() ? "\"" : ", \"") + key + "\"";
    }
    if (!lacking.empty())
      Log::Warning("RemoteSettings: " + file.string() + " has no " + lacking + "; the bundled values are kept");
    for (const auto& [key, value] : object.items()) {
      if (value.is_string()) {
        // Only strings overwrite, so a member of another type leaves the bundled value copied
        // above in place.
        values[key] = value.get<std::string>();
        continue;
      }
      Log::Error("RemoteSettings: \"" + key + "\" in " + file.string() + " is not a string; " +
                 (shipped.contains(key) ? "the bundled value is kept" : "left out"));
    }
    Log::Info("RemoteSettings: " + std::to_string(values.size()) + " keys from " + file.string() +
              (haveBundled ? " over " + bundled.string() : ""));
    Replace(std::move(values), file);
    return true;
  }
  return haveBundled;
}

void RemoteSettingsStore::Replace(std::map<std::string, std::string> values, const std::filesystem::path& source) {
  // Both fields are set before the notification, so a listener that queries the store sees the new
  // state.
  source_ = source;
  values_ = std::move(values);
  NotifyUpdated();
}

void RemoteSettingsStore::SetValues(std::map<std::string, std::string> values) {
  values_ = std::move(values);
  source_.clear();
  NotifyUpdated();
}

// Drops the listeners without calling them. The id counter keeps running, so an id handed out
// before cannot remove a listener added afterwards.
void RemoteSettingsStore::Clear() {
  values_.clear();
  source_.clear();
  listeners_.clear();
}

std::string RemoteSettingsStore::GetString(const std::string& key) const {
  const auto it = values_.find(key);
  // An absent key and a stored empty string look alike here; HasKey tells them apart.
  return it != values_.end() ? it->second : std::string();
}

std::uint64_t RemoteSettingsStore::AddUpdatedListener(UpdateListener listener) {
  const std::uint64_t id = nextListener_++;
  listeners_[id] = std::move(listener);
  return id;
}

void RemoteSettingsStore::RemoveUpdatedListener(std::uint64_t id) { listeners_.erase(id); }

void RemoteSettingsStore::NotifyUpdated() {
  // Iterates over a copy, so a listener may add or remove listeners without upsetting the loop.
  // One removed during the pass is still called in it, and one added waits for the next change.
  auto copy = listeners_;
  for (auto& [id, listener] : copy)
    if (listener) listener();
}

RemoteSettingsStore& RemoteSettings() {
  static RemoteSettingsStore store;
  return store;
}

}  // namespace eng
