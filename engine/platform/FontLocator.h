#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Path of the installed font file of `family` in its regular (Book) or Bold style, found through
/// fontconfig; nullopt when that family is not installed (a substitute family does not count).
[[nodiscard]] std::optional<std::string> FindFontFile(std::string_view family, bool bold);

}  // namespace eng
