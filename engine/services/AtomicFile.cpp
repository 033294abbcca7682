#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/services/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& bytes) {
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

// The rename is only durable once the directory entry itself reaches the disk.
void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const fs::path& file, const std::string& bytes, std::string_view who) {
  const std::string prefix(who);
  const fs::path dir = file.parent_path();
  std::error_code ec;
  if (!dir.empty()) fs::create_directories(dir, ec);

  fs::path tmp = file;
  tmp += ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error(prefix + ": cannot write " + tmp.string() + ": " + ErrnoText());
    return false;
  }
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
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
  SyncDirectory(dir.empty() ? fs::path(".") : dir);
  return true;
}

}  // namespace eng
