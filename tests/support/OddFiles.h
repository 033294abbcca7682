#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace testsupport {

/// Makes a FIFO at `path` and runs `call`. A reader (or writer) that waits for the other end would hang the
/// test for ever, so after `patience` a watchdog opens both ends: a waiting reader goes on with an empty
/// read, a waiting writer writes into the read end, held open until `call` returns. True when `call`
/// finished by itself, without the watchdog's help.
inline bool FinishesBesideAFifo(const std::filesystem::path& path, const std::function<void()>& call,
                                std::chrono::milliseconds patience = std::chrono::milliseconds(3000)) {
  ::mkfifo(path.c_str(), 0600);
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::atomic<bool> helped{false};
  std::thread watchdog([&] {
    std::unique_lock lock(mutex);
    int readEnd = -1;
    while (!done) {
      if (finished.wait_for(lock, patience, [&] { return done; })) break;
      helped = true;
      const int writeEnd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writeEnd >= 0) ::close(writeEnd);
      if (readEnd < 0) readEnd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    if (readEnd >= 0) ::close(readEnd);
  });
  call();
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  finished.notify_all();
  watchdog.join();
  return !helped;
}

}  // namespace testsupport
