/*
 * Passes whole-file writes from callers to one worker thread through a queue, or performs them
 * inside Submit when there is no thread. One mutex guards the queue and the flags, and is released
 * while the disk is at work. Submit and the destructor wake the worker through wake_; the worker
 * tells Finish through idle_ that nothing is queued or being written.
 */
#include "engine/services/BackgroundWriter.h"

#include <algorithm>

#include "engine/services/AtomicFile.h"

namespace eng {

BackgroundWriter::BackgroundWriter(bool threaded) {
  if (threaded) thread_ = std::thread([this] { Work(); });
}

BackgroundWriter::~BackgroundWriter() {
  Finish();
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWriter::Submit(std::filesystem::path file, std::string bytes, std::string who) {
  if (!thread_.joinable()) {
    const bool ok = WriteFileAtomically(file, bytes, who);
    std::lock_guard lock(mutex_);
    lastSucceeded_ = ok;
    return;
  }
  {
    std::lock_guard lock(mutex_);
    const auto waiting =
        std::find_if(queue_.begin(), queue_.end(), [&](const Job& job) { return job.file == file; });
    if (waiting != queue_.end()) {
      // The newer bytes take over the waiting job's place: with A and B queued, a second A is
      // still written before B.
      waiting->bytes = std::move(bytes);
      waiting->who = std::move(who);
      return;
    }
    queue_.push_back({std::move(file), std::move(bytes), std::move(who)});
  }
  wake_.notify_one();
}

void BackgroundWriter::Finish() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

bool BackgroundWriter::LastWriteSucceeded() const {
  std::lock_guard lock(mutex_);
  return lastSucceeded_;
}

void BackgroundWriter::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // asked to stop, with nothing left to write
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Set before unlocking: the queue may be empty by now, and this flag alone keeps Finish
    // waiting until the write is over.
    writing_ = true;
    lock.unlock();
    const bool ok = WriteFileAtomically(job.file, job.bytes, job.who);
    lock.lock();
    writing_ = false;
    lastSucceeded_ = ok;
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace eng
