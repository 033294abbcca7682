#include "engine/services/Backups.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".corrupt";
constexpr int kNameAttempts = 100;

// Local time down to the microsecond, so that the names sort in the order the backups were made.
std::string TimeStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const long long micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "%s-%06lld", date, micros);
  return stamp;
}

// Keys of the store may hold any text: only letters, digits and "._-" reach a file name.
std::string SafeBase(std::string_view base) {
  std::string safe(base);
  for (char& c : safe)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) c = '_';
  return safe.empty() ? "backup" : safe;
}

// A name no backup has yet; the attempt number only matters within one microsecond.
fs::path NewName(const fs::path& dir, const std::string& base, int attempt) {
  std::string name = base + "." + TimeStamp();
  if (attempt > 0) name += "-" + std::to_string(attempt);
  return dir / (name + std::string(kSuffix));
}

void RemoveOldest(const fs::path& dir, const std::string& base) {
  const std::string prefix = base + ".";
  std::vector<fs::path> backups;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    // Files only: a folder or a link under a backup's name is not one of ours.
    std::error_code kind;
    if (entry.symlink_status(kind).type() != fs::file_type::regular) continue;
    const std::string name = entry.path().filename().string();
    if (name.size() > prefix.size() + kSuffix.size() && name.starts_with(prefix) && name.ends_with(kSuffix))
      backups.push_back(entry.path());
  }
  if (static_cast<int>(backups.size()) <= kBackupsKept) return;
  std::sort(backups.begin(), backups.end());
  for (size_t i = 0; i + kBackupsKept < backups.size(); ++i) {
    fs::remove(backups[i], ec);
    if (!ec) Log::Info("Backups: removed the oldest backup " + backups[i].string());
  }
}

}  // namespace

std::optional<fs::path> WriteBackup(const fs::path& dir, std::string_view base, std::string_view bytes) {
  const std::string safe = SafeBase(base);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path path = NewName(dir, safe, attempt);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      Log::Error("Backups: cannot write " + path.string() + ": " + std::strerror(errno));
      return std::nullopt;
    }
    bool ok = WriteAll(fd, bytes);
    const std::string why = ok ? std::string() : std::strerror(errno);
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    if (!ok) {
      Log::Error("Backups: cannot write " + path.string() + ": " + (why.empty() ? std::strerror(errno) : why));
      ::unlink(path.c_str());
      return std::nullopt;
    }
    RemoveOldest(dir, safe);
    return path;
  }
  Log::Error("Backups: no free backup name for " + safe + " in " + dir.string());
  return std::nullopt;
}

std::optional<fs::path> MoveToBackup(const fs::path& file) {
  const fs::path dir = FolderOf(file);
  const std::string base = SafeBase(file.filename().string());
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path path = NewName(dir, base, attempt);
    // A hard link fails rather than replace a backup of the same name; then the original goes.
    if (::link(file.c_str(), path.c_str()) != 0) {
      if (errno == EEXIST) continue;
      std::error_code ec;
      if (fs::exists(path, ec)) continue;
      // Folders and file systems without hard links: a plain rename, the name checked just before.
      fs::rename(file, path, ec);
      if (ec) {
        Log::Error("Backups: cannot move " + file.string() + " to " + path.string() + ": " + ec.message());
        return std::nullopt;
      }
    } else if (::unlink(file.c_str()) != 0) {
      Log::Error("Backups: cannot remove " + file.string() + " after keeping it: " + std::strerror(errno));
    }
    RemoveOldest(dir, base);
    return path;
  }
  Log::Error("Backups: no free backup name for " + base + " in " + dir.string());
  return std::nullopt;
}

}  // namespace eng
