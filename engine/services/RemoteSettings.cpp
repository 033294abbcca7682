#include "engine/services/RemoteSettings.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/Log.h"
#include "engine/services/RegularFile.h"

namespace eng {

bool RemoteSettingsStore::LoadFile(const std::filesystem::path& file) {
  const FileRead read = ReadRegularFile(file, kMaxFileBytes);
  if (read.outcome == FileRead::Outcome::TooLarge) {
    Log::Error("RemoteSettings: " + file.string() + " is " + read.why + ", skipped");
    return false;
  }
  if (!read.ok()) {
    Log::Warning("RemoteSettings: cannot read " + file.string() + " (" + read.why + "), skipped");
    return false;
  }
  nlohmann::json object = nlohmann::json::parse(read.text, nullptr, false);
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
    if (LoadFile(file)) return true;
  }
  return false;
}

void RemoteSettingsStore::SetValues(std::map<std::string, std::string> values) {
  values_ = std::move(values);
  source_.clear();
  NotifyUpdated();
}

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
  auto copy = listeners_;
  for (auto& [id, listener] : copy)
    if (listener) listener();
}

RemoteSettingsStore& RemoteSettings() {
  static RemoteSettingsStore store;
  return store;
}

}  // namespace eng
