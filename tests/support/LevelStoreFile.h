#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Scene.h"
#include "levels/DataLevelManager.h"
#include "levels/SqlMapping.h"

namespace testsupport {

/// Writes a level database at `file` with levels `firstId` to `firstId + count - 1`, whose grid
/// texts (cell codes, brick numbers) `level` gives, in one transaction.
inline void WriteLevelStore(const std::filesystem::path& file, int firstId, int count,
                            const std::function<std::pair<std::string, std::string>(int id)>& level) {
  eng::Scene scene;
  game::DataLevelManager* store = game::DataLevelManager::Instance();
  store->Init(game::sql::Database::Open(file, game::sql::OpenMode::ReadWriteCreate));
  store->dbManager->Execute("BEGIN");
  for (int id = firstId; id < firstId + count; ++id) {
    auto [type, value] = level(id);
    store->InsertLevelData(id, type, value);
  }
  store->dbManager->Execute("COMMIT");
}

}  // namespace testsupport
