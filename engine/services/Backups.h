#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

/// Damaged files kept beside the data they came from, under names that carry the time they were
/// kept ("prefs.json.20261224-083059-123456.corrupt"): a backup is never written over, and only the
/// newest kBackupsKept of each base name stay.
namespace eng {

inline constexpr int kBackupsKept = 10;

/// Writes `bytes` as a new backup of `base` in `dir`. The path written, or nullopt with an error line.
std::optional<std::filesystem::path> WriteBackup(const std::filesystem::path& dir, std::string_view base,
                                                 std::string_view bytes);
/// Moves `file` itself to a new backup beside it (base: its file name). The path, or nullopt with an error line.
std::optional<std::filesystem::path> MoveToBackup(const std::filesystem::path& file);

}  // namespace eng
