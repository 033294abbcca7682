#pragma once
#include <filesystem>
#include <memory>

#include "levels/SqlMapping.h"

/// Where the level database that ships with the game is installed, and opening it read-only.
namespace game {

/// The file name of the level database, under the folder "Level" of an install.
inline constexpr const char* kLevelDatabaseRelativePath = "Level/QuillmoorLevels.db";

/// The installed level database: "Level/QuillmoorLevels.db" beside the executable, or else the
/// build tree's copy (a path fixed when the game is built). Empty when neither exists.
[[nodiscard]] std::filesystem::path FindInstalledLevelDatabase();

/// The installed level database opened read-only; null, with an error line, when it is missing
/// or damaged.
[[nodiscard]] std::unique_ptr<sql::Database> OpenInstalledLevelDatabase();

}  // namespace game
