#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services/Threads.h"

namespace eng {

/// Writes whole files atomically (WriteFileAtomically) on a thread of its own, so that a frame which
/// saves does not wait for the disk: syncing a small file takes one to three milliseconds here, most
/// of a frame's budget.
///
/// Writes land in the order they were submitted. A write still waiting when a newer one of the same
/// file arrives is dropped: each text is the whole file, so the newer one carries everything.
///
/// Without threads (the browser build), or built with `threaded` false, each write lands at once on the
/// caller's thread, inside Submit.
class BackgroundWriter {
public:
  explicit BackgroundWriter(bool threaded = kThreadsAvailable);
  /// Lands every submitted write, then stops the thread.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  /// Queues `bytes` to replace `file`; a failure is logged as `who` on the writer's thread.
  void Submit(std::filesystem::path file, std::string bytes, std::string who);
  /// Returns once every write submitted so far has landed or failed.
  void Finish();
  /// False when the latest write that finished failed; true before any write.
  [[nodiscard]] bool LastWriteSucceeded() const;

private:
  struct Job {
    std::filesystem::path file;
    std::string bytes;
    std::string who;
  };
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  bool writing_ = false;
  bool lastSucceeded_ = true;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything it reads is built
};

}  // namespace eng
