/*
 * Runs file writes on one worker thread fed by a queue. Submit adds or replaces a job under mutex_
 * and Work takes jobs from the front, while Finish waits until the queue is empty and no write is
 * under way. The destructor calls Finish before it asks the thread to stop.
 */
#include "engine/services/BackgroundWriter.h"

#include <algorithm>

#include "engine/services/AtomicFile.h"

namespace eng {

BackgroundWriter::BackgroundWriter() : thread_([this](std::stop_token stop) { Work(stop); }) {}

BackgroundWriter::~BackgroundWriter() {
  Finish();
  thread_.request_stop();
  wake_.notify_all();
  // The thread is joined by its own destructor.
}

void BackgroundWriter::Submit(std::filesystem::path file, std::string bytes, std::string who) {
  {
    std::lock_guard lock(mutex_);
    const auto waiting =
        std::find_if(queue_.begin(), queue_.end(), [&](const Job& job) { return job.file == file; });
    if (waiting != queue_.end()) {
      // The newer text takes the waiting job's place in the queue. A job already being written has
      // left the queue, so a new one is added behind it.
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

void BackgroundWriter::Work(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, stop, [this] { return !queue_.empty(); });
    if (queue_.empty()) return;  // asked to stop, with nothing left to write
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Set under the same lock as the pop, so Finish cannot mistake an empty queue for a finished
    // write.
    writing_ = true;
    // Released during the disk work so that Submit does not have to wait for it.
    lock.unlock();
    const bool ok = WriteFileAtomically(job.file, job.bytes, job.who);
    lock.lock();
    writing_ = false;
    lastSucceeded_ = ok;
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace eng
