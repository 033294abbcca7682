// The tween manager's compact kind: a float from -> to over a duration of game time, handed to a
// sink. It runs exactly as a full Custom tween with one loop and no delay would.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SlotGrowth.h"
#include "engine/services/Log.h"
#include "engine/tween/Tween.h"

namespace eng {
namespace {
TweenTag TagOf(uint32_t key, const uint32_t (&detail)[2], uint8_t channel) {
  TweenTag tag;
  tag.key = key;
  tag.detail[0] = detail[0];
  tag.detail[1] = detail[1];
  tag.channel = channel;
  return tag;
}
}  // namespace

TweenHandle TweenManager::PlayCompact(const CompactTweenDef& def) {
  GameObject* owner = def.owner.Get();
  if (!owner || !def.sink) return {};
  static_assert(sizeof(Compact) <= 40, "a compact tween stays a few bytes");
  const uint16_t binding = BindingFor(*def.sink, *owner);
  if (binding == kNoBinding) {
    Log::Error("Tweens: too many owners and sinks of compact tweens at once; tween not played");
    return {};
  }
  Compact t;
  t.id = nextId_++;
  t.from = def.from;
  t.to = def.to;
  t.duration = def.duration;
  t.key = def.tag.key;
  t.detail[0] = def.tag.detail[0];
  t.detail[1] = def.tag.detail[1];
  t.binding = binding;
  t.channel = def.tag.channel;
  t.ease = def.ease;
  ++bindings_[t.binding].live;
  // A landing volley runs thousands at once: the list grows gently to that peak.
  ReserveOneMoreSlot(compact_);
  compact_.push_back(t);
  return TweenHandle{this, t.id};
}

uint16_t TweenManager::BindingFor(TweenSink& sink, GameObject& owner) {
  size_t unused = bindings_.size();
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& b = bindings_[i];
    if (b.sink == &sink && b.owner.Get() == &owner) return static_cast<uint16_t>(i);
    if (b.live == 0 && unused == bindings_.size()) unused = i;
  }
  if (unused == bindings_.size()) {
    if (unused >= kNoBinding) return kNoBinding;
    bindings_.emplace_back();
  }
  bindings_[unused] = Binding{&sink, &owner, 0};
  return static_cast<uint16_t>(unused);
}

void TweenManager::StepCompact(size_t at, float gameSeconds) {
  Compact& t = compact_[at];
  if (t.killed) return;
  if (!bindings_[t.binding].owner) {
    t.killed = true;
    return;
  }
  t.elapsed += gameSeconds;
  const float active = t.elapsed;
  if (active < 0) return;
  const float duration = t.duration;
  if (duration <= 0 || active >= duration) {
    ApplyCompact(at, 1);
    FinishCompact(at);
    return;
  }
  ApplyCompact(at, Evaluate(t.ease, active / duration));
}

void TweenManager::ApplyCompact(size_t at, float fraction) {
  const Compact& t = compact_[at];
  const Binding& b = bindings_[t.binding];
  if (!b.owner) return;
  // Copies: the sink may play more tweens, which can move both lists.
  TweenSink* sink = b.sink;
  const TweenTag tag = TagOf(t.key, t.detail, t.channel);
  sink->OnTweenValue(tag, Lerp(t.from, t.to, fraction));
}

void TweenManager::FinishCompact(size_t at) {
  Compact& t = compact_[at];
  t.killed = true;
  const Binding& b = bindings_[t.binding];
  if (!b.owner) return;
  TweenSink* sink = b.sink;
  const TweenTag tag = TagOf(t.key, t.detail, t.channel);
  sink->OnTweenDone(tag);
}

size_t TweenManager::FindCompact(uint32_t id) const {
  auto at = std::lower_bound(compact_.begin(), compact_.end(), id, [](const Compact& t, uint32_t v) { return t.id < v; });
  return at != compact_.end() && at->id == id ? static_cast<size_t>(at - compact_.begin()) : compact_.size();
}

void TweenManager::EraseEndedCompact() {
  std::erase_if(compact_, [this](const Compact& t) {
    if (t.killed) --bindings_[t.binding].live;
    return t.killed;
  });
}

void TweenManager::KillCompactOf(const GameObject* owner) {
  if (!owner) return;
  // Few bindings, and only those of a live owner that is `owner` match.
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& b = bindings_[i];
    if (b.live == 0 || b.owner.Get() != owner) continue;
    for (Compact& t : compact_)
      if (t.binding == i) t.killed = true;
  }
}

void TweenManager::KillTweensTo(const TweenSink* sink) {
  for (Compact& t : compact_)
    if (bindings_[t.binding].sink == sink) t.killed = true;
}

}  // namespace eng
