/*
 * Replaces files whole by way of a temporary file, and clears up temporary files that were left
 * behind. WriteFileAtomically depends on its order: write, sync, close, rename, then sync the
 * folder. Until the rename the old file is untouched, and each failure after the temporary file
 * exists unlinks it.
 */
#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/services/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText() { return std::strerror(errno); }

constexpr std::string_view kTemporaryInfix = ".tmp-";

// The rename is only durable once the directory entry itself reaches the disk.
void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// A write may take only part of the bytes, so the loop goes on from the offset reached: if 4 of 10
// are taken, the next call asks for the other 6.
bool WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteFileAtomically(const fs::path& file, const std::string& bytes, std::string_view who) {
  const std::string prefix(who);
  const fs::path dir = file.parent_path();
  std::error_code ec;
  if (!dir.empty()) fs::create_directories(dir, ec);

  // A name of this write's own: no other writer (another copy of the game, an earlier crash) shares it.
  std::string tmpName = file.string() + std::string(kTemporaryInfix) + "XXXXXX";
  // Fills in the X characters in place, so tmpName holds the real name only after this call. The
  // file sits in the target's own folder because rename cannot cross file systems.
  const int fd = ::mkostemp(tmpName.data(), O_CLOEXEC);
  const fs::path tmp = tmpName;
  if (fd < 0) {
    Log::Error(prefix + ": cannot write a temporary file beside " + file.string() + ": " + ErrnoText());
    return false;
  }
  ::fchmod(fd, 0644);
  // The data must reach the disk before the rename; otherwise a power cut could leave the new name
  // on incomplete contents.
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Saved now because close may overwrite errno.
  const std::string writeError = written ? std::string() : ErrnoText();
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    Log::Error(prefix + ": cannot write " + tmp.string() + ": " + (written ? ErrnoText() : writeError));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    Log::Error(prefix + ": cannot replace " + file.string() + ": " + ErrnoText());
    ::unlink(tmp.c_str());
    return false;
  }
  SyncDirectory(FolderOf(file));
  return true;
}

void RemoveTemporaryFiles(const fs::path& file, std::string_view who) {
  // For "saves/prefs.json" this is "prefs.json.tmp-", so the file itself and its other neighbours
  // do not match.
  const std::string prefix = file.filename().string() + std::string(kTemporaryInfix);
  const fs::path dir = FolderOf(file);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.path().filename().string().starts_with(prefix)) continue;
    std::error_code removeError;
    if (fs::remove(entry.path(), removeError))
      Log::Info(std::string(who) + ": removed " + entry.path().string() + " left by an unfinished save");
  }
}

}  // namespace eng
