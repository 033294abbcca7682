#pragma once
#include <filesystem>
#include <string>

/// A lock on the data folder held for the whole run (flock on the folder itself, so no file is made):
/// a second copy of the game on the same folder finds it taken and stops before touching anything.
namespace eng {

class DataDirLock {
 public:
  enum class State { Held, TakenByAnother, Unavailable };

  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  /// Tries to take the lock on `dir` without waiting; `why()` tells what went wrong otherwise.
  State Acquire(const std::filesystem::path& dir);
  void Release();
  [[nodiscard]] const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  std::string why_;
};

}  // namespace eng
