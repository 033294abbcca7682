/*
 * Holds an exclusive flock through an open descriptor of the folder, kept in fd_ from a successful
 * Acquire until Release or the destructor.
 */
#include "engine/host/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

DataDirLock::~DataDirLock() { Release(); }

DataDirLock::State DataDirLock::Acquire(const std::filesystem::path& dir) {
  // Drops a lock held from an earlier call, so fd_ is never overwritten while open.
  Release();
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    why_ = std::strerror(errno);
    return State::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may change errno.
    const int error = errno;
    ::close(fd);
    why_ = std::strerror(error);
    return error == EWOULDBLOCK ? State::TakenByAnother : State::Unavailable;
  }
  fd_ = fd;
  why_.clear();
  return State::Held;
}

void DataDirLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace eng
