#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Singleton.h"
#include "levels/LevelGridText.h"

/// Reads the level CSV assets ("Level/" + name) and imports them into the level store, once:
/// the names of the assets read are kept in the saved record "InsertedCsvName", and a set any of
/// whose names is there is skipped. Also the decoder of the level grid text. No state of its own.
///
/// The three assets of a set pair line by line, after blank lines are dropped: line n of the
/// config asset ("id,..." integers) is the level id of line n of the type asset (its brick_type
/// text) and of line n of the value asset (its brick_value text).
namespace game {

class DataCsvReader : public Singleton<DataCsvReader> {
 public:
  static constexpr const char* kInsertedCsvName = "InsertedCsvName";
  static constexpr const char* kLevelConfigName = "QuillmoorLevelConfig";
  static constexpr const char* kLevelTypeName = "QuillmoorLevelType";
  static constexpr const char* kLevelValueName = "QuillmoorLevelValue";

  /// The asset names already read; empty when none (or when the record is damaged: logged).
  [[nodiscard]] std::vector<std::string> LoadInsertedCsvName();
  /// Records `name` as read (once) and saves the record.
  void AddInsertedCsvName(const std::string& name);
  /// The config asset's non-blank lines, each split on "," (empty pieces kept); nullopt when it
  /// cannot be loaded. Records the name once read.
  [[nodiscard]] std::optional<std::vector<std::vector<std::string>>> ReadResourceLevelConfigCsv(const std::string& fileName);
  /// The asset's non-blank lines, whole; nullopt when it cannot be loaded. Records the name once read.
  [[nodiscard]] std::optional<std::vector<std::string>> ReadResourceLevelCsv(const std::string& fileName);
  /// Every element as a decimal int32; nullopt, with an error line, when one is not.
  [[nodiscard]] std::optional<std::vector<int32_t>> ListStrChangeToInt(const std::vector<std::string>& data);
  /// The level grid text decoded (LevelGridText.h); nullopt, with an error line, when malformed.
  [[nodiscard]] std::optional<LevelFloors> SplitStrAndChangeToListInt(std::string_view data);

  /// Imports every set not yet read into the level store. A fault (an asset that cannot be
  /// loaded, a config column that is not an integer, a level whose texts do not decode or pair,
  /// fewer type or value lines than config lines, a failed insert) stops the import there with
  /// an error line and a false result; the levels inserted before it stay.
  bool CheckInsertTable();

  /// "\r\n" read as "\n", the text split on "\n", empty lines dropped.
  [[nodiscard]] static std::vector<std::string> SplitNonEmptyLines(std::string_view text);
};

}  // namespace game
