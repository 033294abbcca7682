/*
 * Loads text files by resource path from one root folder shared by the whole process. Load refuses
 * a path that could name something outside the root, then tries the name with ".csv", with ".txt"
 * and as given. The first regular file found decides the result: if it is too large or unreadable,
 * the remaining names are not tried.
 */
#include "engine/services/TextAssets.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/services/Log.h"

namespace eng {

namespace {

std::filesystem::path& RootSlot() {
  static std::filesystem::path root;
  return root;
}

bool IsInsideRoot(const std::filesystem::path& relative) {
  // The root name is tested separately because on Windows "C:file" has a drive yet is not
  // absolute.
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  for (const std::filesystem::path& part : relative)
    if (part == "..") return false;
  return true;
}

}  // namespace

void TextAssets::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

const std::filesystem::path& TextAssets::Root() { return RootSlot(); }

std::optional<std::string> TextAssets::Load(std::string_view resourcePath) {
  const std::filesystem::path relative{std::string(resourcePath)};
  if (Root().empty() || !IsInsideRoot(relative)) {
    Log::Error("TextAssets: cannot load \"" + std::string(resourcePath) + "\"" +
               (Root().empty() ? ": no asset folder set" : ": not a path inside the asset folder"));
    return std::nullopt;
  }
  for (const char* extension : {".csv", ".txt", ""}) {
    std::filesystem::path file = Root() / relative;
    // Appends to the whole name, so "map.v2" becomes "map.v2.csv"; replacing the extension would
    // lose ".v2".
    file += extension;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxBytes) {
      Log::Error("TextAssets: " + file.string() + (ec ? " cannot be read: " + ec.message() : " is larger than 8 MB"));
      return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
      Log::Error("TextAssets: " + file.string() + " cannot be read");
      return std::nullopt;
    }
    return text;
  }
  Log::Error("TextAssets: no asset \"" + std::string(resourcePath) + "\" in " + Root().string());
  return std::nullopt;
}

}  // namespace eng
