/*
 * Finds a text asset by trying a short list of file names under one shared root folder, and hands
 * back its contents. The path is checked by its parts before the disk is touched. SetRoot has to
 * run before the first Load.
 */
#include "engine/services/TextAssets.h"

#include <utility>

#include "engine/services/Log.h"
#include "engine/services/RegularFile.h"

namespace eng {

namespace {

std::filesystem::path& RootSlot() {
  static std::filesystem::path root;
  return root;
}

bool IsInsideRoot(const std::filesystem::path& relative) {
  // Joining an absolute path to the root would replace the root instead of extending it.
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
    // The extension is added to the name as it stands, so "a.b" is tried as "a.b.csv".
    file += extension;
    FileRead read = ReadRegularFile(file, kMaxBytes);
    if (read.outcome == FileRead::Outcome::Missing || read.outcome == FileRead::Outcome::NotRegular) continue;
    // Any other failure ends the search: a .csv that is too large does not fall back to a .txt.
    if (!read.ok()) {
      Log::Error("TextAssets: " + file.string() + " cannot be read: " + read.why);
      return std::nullopt;
    }
    return std::move(read.text);
  }
  Log::Error("TextAssets: no asset \"" + std::string(resourcePath) + "\" in " + Root().string());
  return std::nullopt;
}

}  // namespace eng
