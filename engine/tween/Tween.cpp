/*
 * Runs the full tweens and steps the compact ones alongside them. A builder fills a description,
 * Play fixes the start value and files the tween both in the id-ordered list and under its target,
 * and Update steps it until it finishes. Ending a tween only marks it killed; the sweep at the
 * close of Update takes it out of both places. Callbacks may therefore play or kill tweens in
 * mid-pass without shifting the entries the loop has yet to reach.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SlotGrowth.h"

namespace eng {
namespace {
// Gives both axes even for the single-axis properties; Apply then uses just the one it needs.
Vec2 ReadValue(GameObject& g, TweenProperty p) {
  Transform& t = g.transform();
  switch (p) {
    case TweenProperty::Position:
    case TweenProperty::PositionX:
    case TweenProperty::PositionY: return t.position().xy();
    case TweenProperty::LocalPosition:
    case TweenProperty::LocalPositionY: return t.localPosition().xy();
    case TweenProperty::AnchoredPosition:
    case TweenProperty::AnchoredPositionY: return t.anchoredPosition();
    case TweenProperty::Scale: return {t.localScale().x, t.localScale().y};
    case TweenProperty::Rotation: return {t.localRotation(), 0};
    case TweenProperty::Custom: return {};
  }
  return {};
}
}  // namespace

bool TweenHandle::IsActive() const { return manager_ && manager_->IsActive(id_); }

void TweenHandle::Kill(bool complete) {
  if (manager_) manager_->Kill(id_, complete);
  // Only this copy of the handle is emptied. Another copy still looks the tween up by id and reads
  // it as inactive.
  manager_ = nullptr;
}

TweenHandle TweenManager::Play(TweenDef def) {
  GameObject* g = def.target.Get();
  if (!g) return {};
  auto t = std::make_unique<Running>();
  t->id = nextId_++;
  // The start is read here, not when the delay runs out, so a move made during the delay is
  // overwritten once the tween begins. It has to happen before def is moved away.
  Vec2 start = def.property == TweenProperty::Custom ? Vec2{def.fromX, def.fromY} : ReadValue(*g, def.property);
  t->startX = start.x;
  t->startY = start.y;
  t->def = std::move(def);
  t->key = g;
  // Copied out now because t itself is moved into the list below.
  uint32_t id = t->id;
  // A landing volley runs thousands at once: the lists grow gently to that peak.
  std::vector<Running*>& ofTarget = byTarget_[g];
  ReserveOneMoreSlot(ofTarget);
  // The size before the push is the slot this tween is about to take, which Unindex relies on.
  t->indexSlot = static_cast<uint32_t>(ofTarget.size());
  ofTarget.push_back(t.get());
  ReserveOneMoreSlot(tweens_);
  tweens_.push_back(std::move(t));
  return TweenHandle{this, id};
}

// The single-axis cases read the other axes afresh on each call, so one tween can move x while
// another moves y of the same object.
void TweenManager::Apply(Running& t, float f) {
  GameObject* g = t.def.target.Get();
  if (!g) return;
  Transform& tr = g->transform();
  float x = Lerp(t.startX, t.def.toX, f), y = Lerp(t.startY, t.def.toY, f);
  switch (t.def.property) {
    case TweenProperty::Position: tr.SetPosition(Vec2{x, y}); break;
    case TweenProperty::PositionX: { Vec3 p = tr.position(); tr.SetPosition(Vec3{x, p.y, p.z}); break; }
    case TweenProperty::PositionY: { Vec3 p = tr.position(); tr.SetPosition(Vec3{p.x, y, p.z}); break; }
    case TweenProperty::LocalPosition: { Vec3 p = tr.localPosition(); tr.SetLocalPosition(Vec3{x, y, p.z}); break; }
    case TweenProperty::LocalPositionY: { Vec3 p = tr.localPosition(); tr.SetLocalPosition(Vec3{p.x, y, p.z}); break; }
    case TweenProperty::AnchoredPosition: tr.SetAnchoredPosition({x, y}); break;
    case TweenProperty::AnchoredPositionY: tr.SetAnchoredPosition({tr.anchoredPosition().x, y}); break;
    case TweenProperty::Scale: tr.SetLocalScale(Vec3{x, y, x}); break;
    case TweenProperty::Rotation: tr.SetLocalRotation(x); break;
    case TweenProperty::Custom: if (t.def.setter) t.def.setter(x); break;
  }
}

void TweenManager::Finish(Running& t) {
  // Marked before the callback runs, so the callback sees the tween as inactive and a Kill on it
  // from there does nothing.
  t.killed = true;
  if (t.def.onComplete && t.def.target) {
    // Moved to a local so that whatever the callback captured is released when this block ends,
    // not at the later sweep.
    auto done = std::move(t.def.onComplete);
    done();
  }
}

void TweenManager::Step(Running& t, float gameSeconds, float realSeconds) {
  if (t.killed) return;
  if (!t.def.target) {
    t.killed = true;
    return;
  }
  t.elapsed += t.def.unscaledTime ? realSeconds : gameSeconds;
  float active = t.elapsed - t.def.delay;
  if (active < 0) return;
  float duration = t.def.duration;
  // Has to come before the loop below, which would never end for a forever tween of zero length,
  // since taking 0 off changes nothing. Such a tween ends at its first step after the delay.
  if (duration <= 0) {
    Apply(t, 1);
    Finish(t);
    return;
  }
  // Loops: each completed loop restarts (or reverses, for yoyo) from the start value.
  while (active >= duration && (t.def.loops < 0 || t.loopsDone + 1 < t.def.loops)) {
    // With three loops of 0.5 s and active at 1.2, two rounds leave 0.2 and loopsDone at 2, so the
    // last loop stands at 0.4 of its way. Taking the same amount off elapsed lets the next frame
    // go on from there without waiting for the delay again.
    active -= duration;
    t.elapsed -= duration;
    ++t.loopsDone;
  }
  // Under Yoyo the second, fourth and later even passes run backwards, so a tween of two loops
  // ends on its start value, at fraction 0.
  bool reversed = t.def.loopType == LoopType::Yoyo && (t.loopsDone % 2 == 1);
  if (active >= duration) {
    Apply(t, reversed ? 0.0f : 1.0f);
    Finish(t);
    return;
  }
  float progress = active / duration;
  // The progress is mirrored before easing, so the way back retraces the same curve in reverse.
  float eased = Evaluate(t.def.ease, reversed ? 1 - progress : progress);
  Apply(t, eased);
}

void TweenManager::Update(float gameSeconds, float realSeconds) {
  // Both kinds merged by id, which is play order. Index loops: callbacks may start new tweens
  // (they first move next frame).
  const size_t fullCount = tweens_.size();
  // Both counts are taken before any callback runs; tweens played during the pass land beyond
  // them.
  const size_t compactCount = compact_.size();
  size_t full = 0, compact = 0;
  while (full < fullCount || compact < compactCount) {
    // One counter numbers both kinds, so ids never tie: full tweens 1 and 4 with compact ones 2
    // and 3 step as 1, 2, 3, 4.
    if (compact == compactCount || (full < fullCount && tweens_[full]->id < compact_[compact].id))
      Step(*tweens_[full++], gameSeconds, realSeconds);
    else
      StepCompact(compact++, gameSeconds);
  }
  std::erase_if(tweens_, [this](const auto& t) {
    // Must run while the tween still exists, because byTarget_ holds a bare pointer to it.
    if (t->killed) Unindex(*t);
    return t->killed;
  });
  EraseEndedCompact();
}

void TweenManager::Unindex(const Running& t) {
  // Uses the address kept since Play, as the target handle may already read as empty.
  auto it = byTarget_.find(t.key);
  if (it == byTarget_.end()) return;
  std::vector<Running*>& list = it->second;
  // Each tween knows its place in the list: the last one takes it.
  Running* last = list.back();
  // Removing slot 0 of three puts the entry from slot 2 there. When the tween is itself the last,
  // it is written over itself and the pop removes it.
  list[t.indexSlot] = last;
  last->indexSlot = t.indexSlot;
  list.pop_back();
  if (list.empty()) byTarget_.erase(it);
}

// The binary search needs ascending ids: Play appends under a rising counter, and the sweep keeps
// the order.
TweenManager::Running* TweenManager::FindById(uint32_t id) const {
  auto at = std::lower_bound(tweens_.begin(), tweens_.end(), id, [](const auto& t, uint32_t v) { return t->id < v; });
  return at != tweens_.end() && (*at)->id == id ? at->get() : nullptr;
}

void TweenManager::Kill(uint32_t id, bool complete) {
  Running* t = FindById(id);
  if (!t) {
    const size_t at = FindCompact(id);
    if (at == compact_.size() || compact_[at].killed) return;
    if (complete) {
      ApplyCompact(at, 1);
      FinishCompact(at);
    }
    // Indexed again instead of through a reference, since the sink may have played tweens and
    // moved the list.
    compact_[at].killed = true;
    return;
  }
  if (t->killed) return;
  if (complete) {
    Apply(*t, 1);
    Finish(*t);
  }
  t->killed = true;
}

// A destroyed target makes a tween inactive at once, even before an Update has marked it.
bool TweenManager::IsActive(uint32_t id) const {
  if (const Running* t = FindById(id)) return !t->killed && t->def.target;
  const size_t at = FindCompact(id);
  return at != compact_.size() && !compact_[at].killed && bindings_[compact_[at].binding].owner;
}

// Only sets marks, so the target's list keeps its entries until the sweep.
void TweenManager::KillTweensOf(const GameObject* target) {
  KillCompactOf(target);
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  // The address may have been reused by a newer object: only tweens whose target still reads as it match.
  for (Running* t : it->second)
    if (t->def.target.Get() == target) t->killed = true;
}

// Goes by the marks alone, so a tween whose target is gone still counts until an Update steps it.
size_t TweenManager::ActiveCount() const {
  const auto full = std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed; });
  const auto compact = std::count_if(compact_.begin(), compact_.end(), [](const Compact& t) { return !t.killed; });
  return static_cast<size_t>(full + compact);
}

TweenManager& Tweens() { return Scene::Current().tweens(); }

namespace tween {
namespace {
// The 0 that single-axis builders pass for the other axis is never written to the object. With a
// null target, Play returns an empty handle and `done` never runs.
TweenHandle Make(GameObject* target, TweenProperty p, Vec2 to, float duration, Ease ease, std::function<void()> done) {
  TweenDef def;
  def.target = target;
  def.property = p;
  def.toX = to.x;
  def.toY = to.y;
  def.duration = duration;
  def.ease = ease;
  def.onComplete = std::move(done);
  return Tweens().Play(std::move(def));
}
}  // namespace

TweenHandle Move(GameObject* g, Vec2 w, float d, Ease e, std::function<void()> cb) {
  return Make(g, TweenProperty::Position, w, d, e, std::move(cb));
}
TweenHandle MoveX(GameObject* g, float x, float d, Ease e, std::function<void()> cb) {
  return Make(g, TweenProperty::PositionX, {x, 0}, d, e, std::move(cb));
}
TweenHandle MoveY(GameObject* g, float y, float d, Ease e, std::function<void()> cb) {
  return Make(g, TweenProperty::PositionY, {0, y}, d, e, std::move(cb));
}
TweenHandle LocalMove(GameObject* g, Vec2 l, float d, Ease e, std::function<void()> cb) {
  return Make(g, TweenProperty::LocalPosition, l, d, e, std::move(cb));
}
TweenHandle LocalMoveY(GameObject* g, float y, float d, Ease e, std::function<void()> cb) {
  return Make(g, TweenProperty::LocalPositionY, {0, y}, d, e, std::move(cb));
}
TweenHandle AnchorPos(GameObject* g, Vec2 a, float d, Ease e, std::function<void()> cb) {
  return Make(g, TweenProperty::AnchoredPosition, a, d, e, std::move(cb));
}
TweenHandle AnchorPosY(GameObject* g, float y, float d, Ease e, std::function<void()> cb) {
  return Make(g, TweenProperty::AnchoredPositionY, {0, y}, d, e, std::move(cb));
}
TweenHandle Scale(GameObject* g, Vec2 s, float d, Ease e, std::function<void()> cb) {
  return Make(g, TweenProperty::Scale, s, d, e, std::move(cb));
}
TweenHandle Rotate(GameObject* g, float deg, float d, Ease e, std::function<void()> cb) {
  return Make(g, TweenProperty::Rotation, {deg, 0}, d, e, std::move(cb));
}
// The owner is not moved; it only bounds the tween's life, and once it is destroyed the setter is
// no longer called.
TweenHandle Float(GameObject* owner, float from, float to, float d, std::function<void(float)> setter, Ease e,
                  std::function<void()> cb) {
  TweenDef def;
  def.target = owner;
  def.property = TweenProperty::Custom;
  def.fromX = from;
  def.toX = to;
  def.duration = d;
  def.ease = e;
  def.setter = std::move(setter);
  def.onComplete = std::move(cb);
  return Tweens().Play(std::move(def));
}
}  // namespace tween

}  // namespace eng
