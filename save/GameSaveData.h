#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/Singleton.h"
#include "engine/core/Coroutine.h"
#include "engine/services/Log.h"
#include "engine/services/PrefsStore.h"
#include "save/RecordFields.h"

/// The one door to the preference store: every value is kept as the JSON text of a typed value
/// (an integer as its digits, a list as an array, a record as an object whose members appear in
/// declaration order). The store is written to disk once at the end of a frame in which anything
/// was saved, so the records of one moment (the board's cells and its brick numbers) land together;
/// the store's writer thread does the disk's part while the next frames run.
namespace game {

/// A stored text that parses but is not a value of the type asked for (a number out of range, ...).
struct DamagedValue : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Deeper than any record of the game nests: a text nested deeper is refused while it is parsed, as
/// copying or writing out a value level by level takes the stack as deep as it goes.
inline constexpr int kMaxRecordDepth = 32;

class GameSaveData : public Singleton<GameSaveData> {
 public:
  /// Puts the JSON text of `data` under `name`; the store is written at the end of this frame.
  template <class T>
  void Save(const std::string& name, const T& data) {
    Json j = data;
    Store().SetString(name, j.dump());
    RequestWrite();
  }
  /// The value under `name`; nullopt when the key is missing or empty. A text that does not
  /// parse as T throws (nlohmann::json::exception, or DamagedValue for a number out of range):
  /// the owner decides what to do. A record that names its fields (RecordFields.h) is read field
  /// by field and does not throw for a damaged member.
  template <class T>
  [[nodiscard]] std::optional<T> Load(const std::string& name) {
    std::string text = GetData(name);
    if (text.empty()) return std::nullopt;
    return Parse<T>(name, text, nullptr);
  }
  /// Like Load, for a value its owner starts afresh when damaged: a text that does not parse is
  /// logged as `logPrefix` + the failure and reads as missing. A record keeps every member that
  /// reads well (the others take their defaults, logged one by one). Whenever anything was damaged,
  /// the stored text is first kept in the data folder, before any save can write over it.
  template <class T>
  [[nodiscard]] std::optional<T> LoadOrForget(const std::string& name, const std::string& logPrefix) {
    const std::string text = GetData(name);
    if (text.empty()) return std::nullopt;
    bool damaged = false;
    try {
      std::optional<T> value = Parse<T>(name, text, &damaged);
      if (damaged) KeepDamaged(name, text);
      return value;
    } catch (const std::exception& e) {
      eng::Log::Error(logPrefix + e.what());
      KeepDamaged(name, text);
      return std::nullopt;
    }
  }
  /// The record under `name` as LoadOrForget reads it; when it is missing or unreadable as a
  /// whole, a fresh record of defaults, saved at once. A record that was read is not written back.
  template <class T>
  [[nodiscard]] T LoadOrCreate(const std::string& name, const std::string& logPrefix) {
    if (std::optional<T> loaded = LoadOrForget<T>(name, logPrefix)) return *loaded;
    T fresh{};
    Save(name, fresh);
    return fresh;
  }
  /// Integers: 0 when missing or empty; throws as Load does.
  [[nodiscard]] int32_t LoadInt(const std::string& name) { return Load<int32_t>(name).value_or(0); }
  /// Integers read as LoadOrForget reads them: 0 when missing, empty or damaged.
  [[nodiscard]] int32_t LoadIntOrZero(const std::string& name, const std::string& logPrefix) {
    return LoadOrForget<int32_t>(name, logPrefix).value_or(0);
  }
  [[nodiscard]] std::string GetData(const std::string& name) { return Store().GetString(name, ""); }
  /// Keeps `text`, the stored text of a record that had to be mended or reset, as a backup beside the store.
  static void KeepDamaged(const std::string& name, const std::string& text);
  [[nodiscard]] bool Exist(const std::string& name) { return Store().HasKey(name); }

  /// Writes now what was saved since the last write (the end of the frame does it otherwise), and
  /// returns once it and every write handed to the writer thread before it are on disk or failed.
  static void WritePending();
  /// True while the latest finished write of the store failed or saving is blocked; false again once
  /// one succeeds.
  [[nodiscard]] static bool WriteFailing();

  /// The preference store in use (the process's one store unless a test installs another).
  [[nodiscard]] static eng::PrefsStore& Store();
  /// Installs `store` (null: the process's one), writing first what is pending for the one before.
  static void SetStore(eng::PrefsStore* store);

  void OnDestroy() override;

 private:
  template <class T>
  static T Parse(const std::string& name, const std::string& text, bool* damaged) {
    const Json j = Json::parse(text, [&name](int depth, Json::parse_event_t, Json&) {
      if (depth > kMaxRecordDepth)
        throw DamagedValue(name + " nests deeper than " + std::to_string(kMaxRecordDepth) + " levels");
      return true;
    });
    T value{};
    if constexpr (ReadByFields<T>) {
      if (!j.is_object()) throw DamagedValue(name + " holds " + fields::Shown(j) + ", which is not a record");
      FieldReader reader(j, name);
      ReadFields(reader, value);
      if (damaged) *damaged = reader.damaged();
    } else if constexpr (fields::Checked<T>) {
      if (!fields::ReadValue(j, value))
        throw DamagedValue(name + " holds " + fields::Shown(j) + ", which is not " +
                           fields::Kind(static_cast<const T*>(nullptr)));
    } else {
      value = j.get<T>();
    }
    return value;
  }
  void RequestWrite();
  eng::Task WriteAtEndOfFrame();
};

}  // namespace game
