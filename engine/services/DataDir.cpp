/*
 * Finds the folders the program works with and remembers the data folder chosen for this run.
 * SetCurrentDataDir only stores the string: it neither creates nor checks the folder.
 */
#include "engine/services/DataDir.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <system_error>

#include "engine/services/Log.h"

namespace eng {

std::string DefaultDataDir(const std::string& org, const std::string& app) {
  char* prefPath = SDL_GetPrefPath(org.c_str(), app.c_str());
  if (prefPath == nullptr) {
    Log::Warning(std::string("DataDir: no per-user folder (") + SDL_GetError() + "); using ./data");
    // The result is ignored: "data" is returned even if it could not be created, and EnsureDir has
    // then logged the error.
    EnsureDir("data");
    return "data";
  }
  std::string dir = prefPath;
  // SDL allocated this string, so it is copied first and released with SDL_free.
  SDL_free(prefPath);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::filesystem::path ExecutableDir() {
  char* basePath = SDL_GetBasePath();
  if (basePath == nullptr) return {};
  std::filesystem::path dir = basePath;
  SDL_free(basePath);
  return dir;
}

bool EnsureDir(const std::filesystem::path& path) {
  std::error_code ec;
  // Returns false for a folder that already exists too, so success is judged by ec and
  // is_directory instead.
  std::filesystem::create_directories(path, ec);
  std::error_code statusError;
  if (ec || !std::filesystem::is_directory(path, statusError)) {
    Log::Error("DataDir: cannot create " + path.string() + ": " + (ec ? ec.message() : "not a folder"));
    return false;
  }
  return true;
}

namespace {
std::string& DataDirOfRun() {
  static std::string dir;
  return dir;
}
}  // namespace

const std::string& CurrentDataDir() { return DataDirOfRun(); }
void SetCurrentDataDir(std::string dir) { DataDirOfRun() = std::move(dir); }

}  // namespace eng
