/*
 * Holds one database connection and turns daily level ids into stored rows or decoded layouts.
 * Init supplies the connection and OnDestroy gives it up; outside that span the methods that query
 * it find dbManager null and answer with -1, false, an empty list or nullopt. FindPlayableLevel
 * chains GetDailyLevel, which picks a row by position, with DecodeLevel, which checks its texts.
 */
#include "levels/DataLevelManager.h"

#include "engine/services/Log.h"

namespace game {

void DataLevelManager::Init(std::unique_ptr<sql::Database> db) {
  dbManager = std::move(db);
  if (!dbManager) eng::Log::Error("DataLevelManager: no level database; the daily challenge levels cannot be played");
  CheckTables();
}

void DataLevelManager::CheckTables() {
  if (dbManager && !dbManager->CreateTable<DataLevel>())
    eng::Log::Error("DataLevelManager: the level table is not there and cannot be made");
}

int DataLevelManager::InsertLevelData(int32_t id, const std::string& brickType, const std::string& brickValue) {
  DataLevel level(id, brickType, brickValue);
  // Stays -1 without a database, the same code Execute gives for a failed statement.
  int code = -1;
  if (dbManager)
    code = dbManager->Execute("INSERT OR REPLACE INTO DataLevel (level_id, brick_type, brick_value) VALUES (?, ?, ?)",
                              level.level_id, level.brick_type, level.brick_value);
  eng::Log::Info("InsertLevelData LevelId: " + std::to_string(id) + ", code: " + std::to_string(code));
  return code;
}

std::vector<DataLevel> DataLevelManager::GetAllLevelData() {
  if (!dbManager) return {};
  return dbManager->Query<DataLevel>("SELECT * FROM DataLevel ORDER BY level_id ASC").value_or(std::vector<DataLevel>{});
}

bool DataLevelManager::IsAvailable() {
  // Tests that the query ran, not that it found a row: an empty table still counts as available.
  return dbManager && dbManager->Query<DataLevel>("SELECT level_id FROM DataLevel LIMIT 1").has_value();
}

std::optional<DataLevel> DataLevelManager::GetDailyLevel(int32_t dailyLevelId) {
  // Only the one row is read: the calendar asks for a level at every tap on a day.
  std::vector<DataLevel> found;
  // Position, not level_id, selects the row: with stored ids 2, 5 and 9, daily id 2 becomes OFFSET
  // 1 and gives level 5. The lower bound matters because SQLite treats a negative OFFSET as 0, so
  // id 0 would give the first level.
  if (dbManager && dailyLevelId >= 1)
    found = dbManager
                ->Query<DataLevel>("SELECT * FROM DataLevel ORDER BY level_id ASC LIMIT 1 OFFSET ?",
                                   static_cast<int64_t>(dailyLevelId) - 1)
                .value_or(std::vector<DataLevel>{});
  if (found.empty()) {
    // The count reads the whole table, which happens only on this failure path.
    eng::Log::Error("DataLevelManager: no level for daily level id " + std::to_string(dailyLevelId) + ", the store holds " +
                    std::to_string(GetAllLevelData().size()));
    return std::nullopt;
  }
  return std::move(found.front());
}

std::optional<DataLevelManager::PlayableLevel> DataLevelManager::FindPlayableLevel(int32_t dailyLevelId) {
  std::optional<DataLevel> level = GetDailyLevel(dailyLevelId);
  if (!level) return std::nullopt;
  std::optional<LevelLayout> layout = DecodeLevel(*level);
  if (!layout) return std::nullopt;
  return PlayableLevel{std::move(*level), std::move(*layout)};
}

void DataLevelManager::OnDestroy() {
  eng::Log::Info("<color=green>DataLevelManager Was Destroyed. Close Database.</color>");
  if (dbManager) dbManager->Close();
  dbManager.reset();
  Singleton<DataLevelManager>::OnDestroy();
}

}  // namespace game
