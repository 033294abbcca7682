/*
 * Picks the first candidate path that is a regular file and opens it read-only, so a copy beside
 * the executable wins over the compiled-in path.
 */
#include "levels/LevelDatabaseFile.h"

#include <system_error>
#include <vector>

#include "engine/services/DataDir.h"
#include "engine/services/Log.h"

namespace game {

std::filesystem::path FindInstalledLevelDatabase() {
  std::vector<std::filesystem::path> candidates;
  // With an empty folder the candidate would be relative and depend on the working directory.
  if (std::filesystem::path dir = eng::ExecutableDir(); !dir.empty()) candidates.push_back(dir / kLevelDatabaseRelativePath);
#ifdef BRICKVOLLEY_LEVEL_DB
  candidates.emplace_back(BRICKVOLLEY_LEVEL_DB);
#endif
  for (const std::filesystem::path& candidate : candidates) {
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

std::unique_ptr<sql::Database> OpenInstalledLevelDatabase() {
  const std::filesystem::path file = FindInstalledLevelDatabase();
  if (file.empty()) {
    eng::Log::Error(std::string("Level database not found: no ") + kLevelDatabaseRelativePath +
                    " beside the game");
    return nullptr;
  }
  return sql::Database::Open(file, sql::OpenMode::ReadOnly);
}

}  // namespace game
