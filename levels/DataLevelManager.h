#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "levels/DataLevel.h"
#include "levels/LevelLayout.h"
#include "levels/SqlMapping.h"

/// The level store: owns the connection to the level database from Init until it is destroyed,
/// makes sure the table "DataLevel" exists, inserts levels and lists them.
///
/// Getting a level: `DataLevelManager::Instance()->GetDailyLevel(dailyLevelId)` is the level of a
/// daily level id (1 to 372), the entry at position id - 1 of GetAllLevelData(). Knowing whether
/// it can be played: `DecodeLevel(*level)` (LevelLayout.h) gives its paired floors, or nullopt.
/// `FindPlayableLevel(dailyLevelId)` does both; nullopt means "this level cannot be played"
/// (no database, a damaged one, too few levels, or texts that do not decode), already logged:
/// the screens then show their own tip and everything else goes on.
namespace game {

class DataLevelManager : public Singleton<DataLevelManager> {
 public:
  /// The level database; null before Init and after destruction, or when none could be opened.
  std::unique_ptr<sql::Database> dbManager;

  /// Takes `db` (null when the database could not be opened: logged, and every level then
  /// reads as missing), then CheckTables.
  void Init(std::unique_ptr<sql::Database> db);
  /// Creates the table of DataLevel unless it exists.
  void CheckTables();
  /// Inserts the level, replacing a level of the same id; logs the rows changed (-1: failed).
  int InsertLevelData(int32_t id, const std::string& brickType, const std::string& brickValue);
  /// Every level, ascending by level_id, read afresh; empty when the store cannot be read.
  [[nodiscard]] std::vector<DataLevel> GetAllLevelData();

  /// Whether a level database is open and its table could be read.
  [[nodiscard]] bool IsAvailable();
  /// The level of daily level id `dailyLevelId` (position id - 1 of GetAllLevelData()); nullopt,
  /// with an error line, when the store is missing or holds fewer levels.
  [[nodiscard]] std::optional<DataLevel> GetDailyLevel(int32_t dailyLevelId);
  /// A level with its decoded floors, ready for the challenge board.
  struct PlayableLevel {
    DataLevel level;
    LevelLayout layout;
  };
  /// GetDailyLevel and DecodeLevel in one; nullopt when the level cannot be played.
  [[nodiscard]] std::optional<PlayableLevel> FindPlayableLevel(int32_t dailyLevelId);

  void OnDestroy() override;
};

}  // namespace game
