/*
 * Drives coroutines from a list of runners, one per top-level sequence. Start runs a sequence
 * straight away to its first wait; the awaitable then calls Suspend, which records where to
 * continue and what to wait for, and a later Resume pass picks it up once the clock or condition
 * allows. Stopping sets a flag, and Reap destroys the frames of flagged sequences that are not
 * executing.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace eng {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  // A finished child hands control straight back to its awaiting parent; only a root, which has no
  // continuation, marks the runner done.
  if (p.continuation) return p.continuation;
  if (p.runner) p.runner->done = true;
  return std::noop_coroutine();
}

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
  // Child and parent share one runner, so a wait inside the child makes the child's handle the
  // point to resume.
  handle_.promise().runner = parent.promise().runner;
  handle_.promise().continuation = parent;
  return handle_;
}

// The handle keeps an id, not a runner pointer, so it reads false even after the runner is freed.
bool CoroutineHandle::IsRunning() const { return scheduler_ && scheduler_->IsRunning(id_); }

void CoroutineHandle::Stop() {
  if (scheduler_) scheduler_->Stop(id_);
  scheduler_ = nullptr;
  id_ = 0;
}

CoroutineScheduler::~CoroutineScheduler() { StopAll(); Reap(); }

CoroutineHandle CoroutineScheduler::Start(Task task, Component* owner) {
  if (!task.Valid()) return {};
  auto runner = std::make_unique<CoroutineRunner>();
  CoroutineRunner* r = runner.get();
  r->scheduler = this;
  r->root = task.Release();
  r->root.promise().runner = r;
  r->resumePoint = r->root;
  r->owner = owner;
  r->id = nextId_++;
  // Stored before the first resume, so the sequence can already be found by id while it runs.
  runners_.push_back(std::move(runner));
  uint32_t id = r->id;
  Resume(*r);
  return CoroutineHandle{this, id};
}

void CoroutineScheduler::Resume(CoroutineRunner& r) {
  if (r.done || r.stopRequested) return;
  r.wait = WaitKind::None;
  r.running = true;
  r.resumePoint.resume();
  r.running = false;
  if (r.done) r.stopRequested = true;
}

void CoroutineScheduler::Suspend(CoroutineRunner* r, std::coroutine_handle<> at, WaitKind kind, double seconds,
                                 std::function<bool()> until) {
  r->resumePoint = at;
  r->wait = kind;
  r->waitFrame = clock_.frame;
  r->until = std::move(until);
  // With gameTime 10 and 1.5 seconds, wakeTime is 11.5; the first later frame at or past it
  // resumes the sequence.
  if (kind == WaitKind::Seconds) r->wakeTime = clock_.gameTime + seconds;
  if (kind == WaitKind::RealSeconds) r->wakeTime = clock_.realTime + seconds;
}

void CoroutineScheduler::Stop(uint32_t id) {
  // A sequence that stops itself is only flagged: it runs on to its next wait and is never resumed
  // from there.
  for (auto& r : runners_)
    if (r->id == id) r->stopRequested = true;
  Reap();
}

bool CoroutineScheduler::IsRunning(uint32_t id) const {
  for (const auto& r : runners_)
    if (r->id == id) return !r->stopRequested && !r->done;
  return false;
}

void CoroutineScheduler::StopAllOwnedBy(const Component* owner) {
  bool any = false;
  for (auto& r : runners_)
    if (r->owner == owner) r->stopRequested = any = true;
  if (any) Reap();
}

void CoroutineScheduler::StopAll() {
  for (auto& r : runners_) r->stopRequested = true;
  Reap();
}

size_t CoroutineScheduler::RunningCount() const {
  return std::count_if(runners_.begin(), runners_.end(),
                       [](const auto& r) { return !r->stopRequested && !r->done; });
}

// Frees stopped sequences, except one that is running right now: it is freed once it suspends.
void CoroutineScheduler::Reap() {
  for (auto it = runners_.begin(); it != runners_.end();) {
    CoroutineRunner& r = **it;
    if (r.stopRequested && !r.running) {
      auto root = r.root;
      it = runners_.erase(it);  // erase first: destroying the frame may start or stop others
      root.destroy();
    } else {
      ++it;
    }
  }
}

void CoroutineScheduler::ResumeWhere(bool (*ready)(const CoroutineRunner&, const CoroutineClock&)) {
  // Snapshot ids: sequences started during this pass wait for the next one.
  std::vector<uint32_t> ids;
  ids.reserve(runners_.size());
  for (const auto& r : runners_)
    if (!r->stopRequested && !r->running && ready(*r, clock_)) ids.push_back(r->id);
  for (uint32_t id : ids) {
    for (auto& r : runners_) {
      if (r->id != id) continue;
      // Tested again because a sequence resumed earlier in this pass may have stopped this one.
      if (!r->stopRequested && !r->running && ready(*r, clock_)) Resume(*r);
      // Leave the loop at once: the resumed sequence may have changed runners_ and invalidated its
      // iterators.
      break;
    }
  }
  Reap();
}

void CoroutineScheduler::ResumeFixedStep() {
  // No frame check here, so a sequence can advance once per physics step even when several steps
  // share a frame.
  ResumeWhere([](const CoroutineRunner& r, const CoroutineClock&) { return r.wait == WaitKind::FixedStep; });
}

void CoroutineScheduler::ResumeFrame() {
  ResumeWhere([](const CoroutineRunner& r, const CoroutineClock& c) {
    switch (r.wait) {
      case WaitKind::NextFrame: return r.waitFrame < c.frame;
      // A wait never ends in the frame it began, like a frame wait.
      case WaitKind::Seconds: return r.waitFrame < c.frame && c.gameTime >= r.wakeTime;
      case WaitKind::RealSeconds: return r.waitFrame < c.frame && c.realTime >= r.wakeTime;
      case WaitKind::Until: return r.waitFrame < c.frame && (!r.until || r.until());
      default: return false;
    }
  });
}

void CoroutineScheduler::ResumeEndOfFrame() {
  ResumeWhere([](const CoroutineRunner& r, const CoroutineClock&) { return r.wait == WaitKind::EndOfFrame; });
}

}  // namespace eng
