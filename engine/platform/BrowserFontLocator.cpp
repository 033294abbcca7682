#include <filesystem>
#include <string>

#include "engine/platform/FontLocator.h"

namespace eng {

// The page ships its fonts in /fonts, named as their files are on Debian: "DejaVu Sans" bold is
// /fonts/DejaVuSans-Bold.ttf.
std::optional<std::string> FindFontFile(std::string_view family, bool bold) {
  std::string name;
  for (char c : family)
    if (c != ' ') name += c;
  const std::string path = "/fonts/" + name + (bold ? "-Bold" : "") + ".ttf";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return path;
}

}  // namespace eng
