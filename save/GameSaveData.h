#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/services/Log.h"
#include "engine/services/PrefsStore.h"
#include "ui/Singleton.h"

/// The one door to the preference store: every value is kept as the JSON text of a typed value
/// (an integer as its digits, a list as an array, a record as an object whose members appear in
/// declaration order), and every Save flushes the store to disk at once.
namespace game {

using Json = nlohmann::ordered_json;

class GameSaveData : public Singleton<GameSaveData> {
 public:
  /// Writes the JSON text of `data` under `name` and saves the store.
  template <class T>
  void Save(const std::string& name, const T& data) {
    Json j = data;
    Store().SetString(name, j.dump());
    Store().Save();
  }
  /// The value under `name`; nullopt when the key is missing or empty. A text that does not
  /// parse as T throws (nlohmann::json::exception): the owner decides what to do.
  template <class T>
  [[nodiscard]] std::optional<T> Load(const std::string& name) {
    std::string text = GetData(name);
    if (text.empty()) return std::nullopt;
    return Json::parse(text).get<T>();
  }
  /// Like Load, for a record its owner starts afresh when damaged: a text that does not parse is
  /// logged as `logPrefix` + the failure and reads as missing.
  template <class T>
  [[nodiscard]] std::optional<T> LoadOrForget(const std::string& name, const std::string& logPrefix) {
    try {
      return Load<T>(name);
    } catch (const std::exception& e) {
      eng::Log::Error(logPrefix + e.what());
      return std::nullopt;
    }
  }
  /// The record under `name` as LoadOrForget reads it; when it is missing or damaged, a fresh
  /// record of defaults, written at once. A record that was read is not written back.
  template <class T>
  [[nodiscard]] T LoadOrCreate(const std::string& name, const std::string& logPrefix) {
    if (std::optional<T> loaded = LoadOrForget<T>(name, logPrefix)) return *loaded;
    T fresh{};
    Save(name, fresh);
    return fresh;
  }
  /// Integers: 0 when missing or empty.
  [[nodiscard]] int LoadInt(const std::string& name) { return Load<int>(name).value_or(0); }
  [[nodiscard]] std::string GetData(const std::string& name) { return Store().GetString(name, ""); }
  [[nodiscard]] bool Exist(const std::string& name) { return Store().HasKey(name); }

  /// The preference store in use (the process's one store unless a test installs another).
  [[nodiscard]] static eng::PrefsStore& Store();
  static void SetStore(eng::PrefsStore* store);
};

}  // namespace game
