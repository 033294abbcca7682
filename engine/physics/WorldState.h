#pragma once
// Internal to the physics world: its slots, its state and the helpers its files share.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/SlotGrowth.h"
#include "engine/physics/BallSweep.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Log.h"

namespace eng {
namespace world {


// Gap left between a ball and the surface it bounced off, so that the next sweep starts clear.
constexpr float kContactSkinUnits = 1e-4f;
// A ball squeezed into a gap may bounce many times in one step; past this it waits for the next step.
constexpr int kMaxImpactsPerStep = 32;
constexpr int kMaxPushOutPasses = 4;
constexpr float kQueryMarginUnits = 0.01f;

inline void Warn(const char* text, int value) {
  Log::Warning(std::string("Physics: ") + text + " (" + std::to_string(value) + ")");
}

inline int CheckedLayer(int layer) {
  if (layer >= 0 && layer < kPhysicsLayerCount) return layer;
  Warn("layer out of range 0..31, using 0", layer);
  return 0;
}

inline b2AABB CircleBounds(Vec2 centre, float halfSize) {
  b2AABB box;
  box.lowerBound = {centre.x - halfSize, centre.y - halfSize};
  box.upperBound = {centre.x + halfSize, centre.y + halfSize};
  return box;
}

inline b2AABB SweptBounds(Vec2 from, Vec2 to, float radius) {
  b2AABB box;
  box.lowerBound = {std::min(from.x, to.x) - radius, std::min(from.y, to.y) - radius};
  box.upperBound = {std::max(from.x, to.x) + radius, std::max(from.y, to.y) + radius};
  return box;
}

inline float WrapDegrees(float degrees) {
  // A step's spin: one turn at most either way, exactly what the remainder below would give.
  if (degrees >= 0 && degrees < 360.0f) return degrees;
  if (degrees >= 360.0f && degrees < 720.0f) return degrees - 360.0f;
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  return a >= 360.0f ? 0.0f : a;
}

inline uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t{a} << 32) | b;
}

inline Vec2 Reflect(Vec2 v, Vec2 n) { return v - n * (2.0f * Dot(v, n)); }

template <class F>
struct TreeVisitor {
  F visit;
  bool QueryCallback(int32 proxy) {
    visit(proxy);
    return true;
  }
};

template <class F>
inline void QueryTree(const b2DynamicTree& tree, const b2AABB& box, F&& visit) {
  TreeVisitor<F&> visitor{visit};
  tree.Query(&visitor, box);
}

// `visit(input, proxy)` returns the fraction to clip the ray to (the input's own to go on unclipped).
template <class F>
struct RayVisitor {
  F visit;
  float RayCastCallback(const b2RayCastInput& input, int32 proxy) { return visit(input, proxy); }
};

template <class F>
inline void RayTree(const b2DynamicTree& tree, const b2RayCastInput& input, F&& visit) {
  RayVisitor<F&> visitor{visit};
  tree.RayCast(&visitor, input);
}

struct ColliderSlot {
  ColliderDef def;
  ColliderGeometry geometry;
  uint32_t generation = 1;
  int32 proxy = b2_nullNode;
  bool alive = false;
  bool dirty = false;
};

struct BallSlot {
  Vec2 position, velocity;
  float speed = 0;
  float radius = 0.12f;
  float angularVelocity = 0;
  float angle = 0;
  uint64_t userData = 0;
  uint32_t generation = 1;
  int layer = 0;
  bool alive = false;
  bool enabled = true;
  bool needsPushOut = false;
  std::vector<ColliderId> triggers;  ///< Triggers the ball overlapped at the end of the last step.
};

inline bool QuerySees(const ColliderSlot& c, uint32_t layerMask, bool includeTriggers) {
  return ((layerMask >> c.def.layer) & 1u) && (!c.def.isTrigger || includeTriggers);
}

struct TouchedTrigger {
  uint32_t index;
  Vec2 point, normal;
};

template <class Slot>
inline uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeList) {
  if (!freeList.empty()) {
    // Lowest free index first, so that slot order does not depend on destruction order.
    std::pop_heap(freeList.begin(), freeList.end(), std::greater<>{});
    uint32_t index = freeList.back();
    freeList.pop_back();
    return index;
  }
  ReserveOneMoreSlot(slots);
  slots.emplace_back();
  return static_cast<uint32_t>(slots.size() - 1);
}

// The free list is a min-heap: the lowest index is taken first in logarithmic time.
inline void FreeSlot(std::vector<uint32_t>& freeList, uint32_t index) {
  freeList.push_back(index);
  std::push_heap(freeList.begin(), freeList.end(), std::greater<>{});
}

inline void NextGeneration(uint32_t& generation) {
  if (++generation == 0) generation = 1;
}

}  // namespace world

struct PhysicsWorld::State {
  std::vector<world::ColliderSlot> colliders;
  std::vector<uint32_t> freeColliders;
  std::vector<world::BallSlot> balls;
  std::vector<uint32_t> freeBalls;
  b2DynamicTree tree;
  ColliderGrid grid;       ///< The tree's leaves in cells, for the balls' lookups during a step.
  bool gridDirty = true;   ///< The tree changed since the grid was built.
  uint32_t layerMasks[kPhysicsLayerCount];
  std::vector<ContactEvent> events;
  std::vector<uint32_t> dirtyColliders;
  std::vector<uint64_t> triggerPairs;  ///< Sorted; collider pairs overlapping where one is a trigger.
  b2AABB changedRegion{};              ///< Union of where colliders moved since the last step.
  bool anyColliderChanged = false;
  bool pushOutAllBalls = false;
  int ballCount = 0;
  int colliderCount = 0;
  int triggerCount = 0;

  std::vector<uint32_t> candidates;
  std::vector<uint32_t> nearby;
  std::vector<uint32_t> partners;
  std::vector<world::TouchedTrigger> touched;
  std::vector<ColliderId> keptTriggers;

  State() { std::fill(std::begin(layerMasks), std::end(layerMasks), kAllLayers); }

  bool Collide(int a, int b) const { return (layerMasks[a] >> b) & 1u; }

  world::ColliderSlot* Find(ColliderId id) {
    if (id.index >= colliders.size()) return nullptr;
    world::ColliderSlot& s = colliders[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
  }
  const world::ColliderSlot* Find(ColliderId id) const { return const_cast<State*>(this)->Find(id); }
  world::BallSlot* Find(BallId id) {
    if (id.index >= balls.size()) return nullptr;
    world::BallSlot& s = balls[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
  }
  const world::BallSlot* Find(BallId id) const { return const_cast<State*>(this)->Find(id); }

  ColliderId IdOf(uint32_t index) const { return {index, colliders[index].generation}; }
  // A query hit on a collider with the collider's own fields filled in.
  CastHit HitOn(uint32_t index) const {
    const ColliderDef& def = colliders[index].def;
    CastHit hit;
    hit.collider = IdOf(index);
    hit.userData = def.userData;
    hit.layer = def.layer;
    hit.isTrigger = def.isTrigger;
    return hit;
  }
  uint32_t IndexOf(int32 proxy) const {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree.GetUserData(proxy)));
  }

  // Collider bookkeeping and collider-vs-trigger pairs (WorldColliders.cpp).
  void NoteChange(uint32_t index, const b2AABB& where);
  // Keeps the tree proxy in step with the collider: present only while enabled and not empty.
  // The grid is marked for rebuilding only when the tree itself changed.
  void SyncProxy(uint32_t index);
  void ForgetPairsOf(uint32_t index);
  void EmitColliderTrigger(uint32_t a, uint32_t b);
  // Begin events for colliders that came to overlap a trigger because one of them moved or appeared.
  void UpdateColliderTriggerPairs();
  void RefreshGrid();

  // One ball's step: push-out, sweeps, bounces and triggers (WorldBallStep.cpp).
  void GatherCandidates(const world::BallSlot& ball, const b2AABB& box);
  // Moves a ball out of solid colliders that were placed onto it (or it onto them), deepest first.
  void PushOut(world::BallSlot& ball);
  void EmitBallContact(ContactKind kind, uint32_t ballIndex, uint32_t colliderIndex, Vec2 point, Vec2 normal);
  bool WasInTrigger(const world::BallSlot& ball, uint32_t index) const;
  // Triggers met on the way from `start` by `d` up to `until`, each reported once per step.
  void TouchTriggers(uint32_t ballIndex, Vec2 start, Vec2 d, float until);
  void SettleTriggers(world::BallSlot& ball);
  void StepBall(uint32_t ballIndex, float dt);
};

}  // namespace eng
