#pragma once
#include <filesystem>
#include <string>

namespace eng {

/// The per-user folder for the game's files (prefs.json, log.txt), created if needed, without a trailing
/// separator. Falls back to "./data" with a warning when the platform gives none.
[[nodiscard]] std::string DefaultDataDir(const std::string& org, const std::string& app);

/// The data folder of this run, as the host opened it (empty before).
[[nodiscard]] const std::string& CurrentDataDir();
void SetCurrentDataDir(std::string dir);
/// The folder of the running executable (where installed read-only files sit beside it); empty
/// when the platform cannot tell.
[[nodiscard]] std::filesystem::path ExecutableDir();

/// Creates `path` and its parents when missing. Returns false, with an error line, when it cannot.
bool EnsureDir(const std::filesystem::path& path);

}  // namespace eng
