#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Text assets by resource path ("Level/QuillmoorLevelConfig"): files under one asset folder,
/// found with the extension ".csv" or ".txt", or as named.
namespace eng {

class TextAssets {
 public:
  /// A larger file is refused rather than read.
  static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;

  /// The asset folder; empty until set, and then every Load fails.
  static void SetRoot(std::filesystem::path root);
  [[nodiscard]] static const std::filesystem::path& Root();

  /// The whole text of the asset at `resourcePath` (relative, "/"-separated, no ".."); nullopt,
  /// with an error line, when it is missing, unreadable or too large.
  [[nodiscard]] static std::optional<std::string> Load(std::string_view resourcePath);
};

}  // namespace eng
