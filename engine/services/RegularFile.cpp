#include "engine/services/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace eng {
namespace {

FileRead Fault(FileRead::Outcome outcome, std::string why) {
  FileRead result;
  result.outcome = outcome;
  result.why = std::move(why);
  return result;
}

class ScopedFd {
 public:
  explicit ScopedFd(int fd) : fd_(fd) {}
  ~ScopedFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string TooLargeReason(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading returns at once instead of waiting for a writer, and the
  // type check below then refuses it. It changes nothing for a regular file.
  const ScopedFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    if (errno == ENOENT) return Fault(FileRead::Outcome::Missing, std::strerror(ENOENT));
    return Fault(FileRead::Outcome::Failed, std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return Fault(FileRead::Outcome::Failed, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return Fault(FileRead::Outcome::NotRegular, "not a regular file");
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return Fault(FileRead::Outcome::TooLarge, TooLargeReason(maxBytes));

  // Read to the end, but never past the limit: the file may grow while it is read.
  FileRead result;
  result.text.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == result.text.size()) {
      if (filled > maxBytes) return Fault(FileRead::Outcome::TooLarge, TooLargeReason(maxBytes));
      result.text.resize(std::min(maxBytes + 1, filled * 2 + 4096));
    }
    const ssize_t got = ::read(fd.get(), result.text.data() + filled, result.text.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fault(FileRead::Outcome::Failed, std::strerror(errno));
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > maxBytes) return Fault(FileRead::Outcome::TooLarge, TooLargeReason(maxBytes));
  result.text.resize(filled);
  result.outcome = FileRead::Outcome::Read;
  return result;
}

}  // namespace eng
