#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <box2d/box2d.h>

#include "engine/physics/BallSweep.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/services/Log.h"

namespace eng {
namespace {

// Gap left between a ball and the surface it bounced off, so that the next sweep starts clear.
constexpr float kContactSkinUnits = 1e-4f;
// A ball squeezed into a gap may bounce many times in one step; past this it waits for the next step.
constexpr int kMaxImpactsPerStep = 32;
constexpr int kMaxPushOutPasses = 4;
constexpr float kQueryMarginUnits = 0.01f;

void Warn(const char* text, int value) {
  Log::Warning(std::string("Physics: ") + text + " (" + std::to_string(value) + ")");
}

int CheckedLayer(int layer) {
  if (layer >= 0 && layer < kPhysicsLayerCount) return layer;
  Warn("layer out of range 0..31, using 0", layer);
  return 0;
}

b2AABB CircleBounds(Vec2 centre, float halfSize) {
  b2AABB box;
  box.lowerBound = {centre.x - halfSize, centre.y - halfSize};
  box.upperBound = {centre.x + halfSize, centre.y + halfSize};
  return box;
}

b2AABB SweptBounds(Vec2 from, Vec2 to, float radius) {
  b2AABB box;
  box.lowerBound = {std::min(from.x, to.x) - radius, std::min(from.y, to.y) - radius};
  box.upperBound = {std::max(from.x, to.x) + radius, std::max(from.y, to.y) + radius};
  return box;
}

float WrapDegrees(float degrees) {
  // A step's spin: one turn at most either way, exactly what the remainder below would give.
  if (degrees >= 0 && degrees < 360.0f) return degrees;
  if (degrees >= 360.0f && degrees < 720.0f) return degrees - 360.0f;
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  return a >= 360.0f ? 0.0f : a;
}

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t{a} << 32) | b;
}

Vec2 Reflect(Vec2 v, Vec2 n) { return v - n * (2.0f * Dot(v, n)); }

template <class F>
struct TreeVisitor {
  F visit;
  bool QueryCallback(int32 proxy) {
    visit(proxy);
    return true;
  }
};

template <class F>
void QueryTree(const b2DynamicTree& tree, const b2AABB& box, F&& visit) {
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
void RayTree(const b2DynamicTree& tree, const b2RayCastInput& input, F&& visit) {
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

bool QuerySees(const ColliderSlot& c, uint32_t layerMask, bool includeTriggers) {
  return ((layerMask >> c.def.layer) & 1u) && (!c.def.isTrigger || includeTriggers);
}

struct TouchedTrigger {
  uint32_t index;
  Vec2 point, normal;
};

template <class Slot>
uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeList) {
  if (!freeList.empty()) {
    // Lowest free index first, so that slot order does not depend on destruction order.
    auto lowest = std::min_element(freeList.begin(), freeList.end());
    uint32_t index = *lowest;
    freeList.erase(lowest);
    return index;
  }
  slots.emplace_back();
  return static_cast<uint32_t>(slots.size() - 1);
}

void NextGeneration(uint32_t& generation) {
  if (++generation == 0) generation = 1;
}

}  // namespace

struct PhysicsWorld::State {
  std::vector<ColliderSlot> colliders;
  std::vector<uint32_t> freeColliders;
  std::vector<BallSlot> balls;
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
  std::vector<TouchedTrigger> touched;
  std::vector<ColliderId> keptTriggers;

  State() { std::fill(std::begin(layerMasks), std::end(layerMasks), kAllLayers); }

  bool Collide(int a, int b) const { return (layerMasks[a] >> b) & 1u; }

  ColliderSlot* Find(ColliderId id) {
    if (id.index >= colliders.size()) return nullptr;
    ColliderSlot& s = colliders[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
  }
  const ColliderSlot* Find(ColliderId id) const { return const_cast<State*>(this)->Find(id); }
  BallSlot* Find(BallId id) {
    if (id.index >= balls.size()) return nullptr;
    BallSlot& s = balls[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
  }
  const BallSlot* Find(BallId id) const { return const_cast<State*>(this)->Find(id); }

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

  void NoteChange(uint32_t index, const b2AABB& where) {
    ColliderSlot& s = colliders[index];
    if (!s.dirty) {
      s.dirty = true;
      dirtyColliders.push_back(index);
    }
    if (anyColliderChanged) {
      changedRegion.Combine(where);
    } else {
      changedRegion = where;
      anyColliderChanged = true;
    }
  }

  // Keeps the tree proxy in step with the collider: present only while enabled and not empty.
  // The grid is marked for rebuilding only when the tree itself changed.
  void SyncProxy(uint32_t index) {
    ColliderSlot& s = colliders[index];
    bool wanted = s.alive && s.def.enabled && !s.geometry.IsEmpty();
    if (!wanted) {
      if (s.proxy != b2_nullNode) {
        tree.DestroyProxy(s.proxy);
        gridDirty = true;
      }
      s.proxy = b2_nullNode;
      return;
    }
    const b2AABB& box = s.geometry.bounds;
    if (s.proxy == b2_nullNode) {
      s.proxy = tree.CreateProxy(box, reinterpret_cast<void*>(static_cast<uintptr_t>(index)));
      gridDirty = true;
    } else {
      // No look-ahead from the displacement: colliders are placed by the scene, not integrated, and a field
      // slid down thousands of floors in one tween would otherwise get boxes spanning hundreds of floors.
      // A box still inside its fattened one leaves the tree (and so the grid) as it was.
      if (tree.MoveProxy(s.proxy, box, b2Vec2_zero)) gridDirty = true;
    }
  }

  void ForgetPairsOf(uint32_t index) {
    std::erase_if(triggerPairs, [index](uint64_t key) {
      return static_cast<uint32_t>(key >> 32) == index || static_cast<uint32_t>(key) == index;
    });
  }

  void EmitColliderTrigger(uint32_t a, uint32_t b) {
    const ColliderSlot& sa = colliders[a];
    const ColliderSlot& sb = colliders[b];
    // Side B is the trigger; of two triggers, the one in the higher slot.
    bool swap = !sb.def.isTrigger || (sa.def.isTrigger && a > b);
    if (swap) std::swap(a, b);
    const ColliderSlot& ca = colliders[a];
    const ColliderSlot& cb = colliders[b];
    ContactEvent e;
    e.kind = ContactKind::Trigger;
    e.colliderA = IdOf(a);
    e.colliderB = IdOf(b);
    e.userDataA = ca.def.userData;
    e.userDataB = cb.def.userData;
    e.layerA = ca.def.layer;
    e.layerB = cb.def.layer;
    b2Vec2 lo = b2Max(ca.geometry.bounds.lowerBound, cb.geometry.bounds.lowerBound);
    b2Vec2 hi = b2Min(ca.geometry.bounds.upperBound, cb.geometry.bounds.upperBound);
    e.point = {0.5f * (lo.x + hi.x), 0.5f * (lo.y + hi.y)};
    events.push_back(e);
  }

  // Begin events for colliders that came to overlap a trigger because one of them moved or appeared.
  void UpdateColliderTriggerPairs() {
    if (dirtyColliders.empty()) return;
    std::sort(dirtyColliders.begin(), dirtyColliders.end());
    b2Transform identity;
    identity.SetIdentity();
    for (uint32_t x : dirtyColliders) {
      ColliderSlot& sx = colliders[x];
      sx.dirty = false;
      if (!sx.alive) continue;
      partners.clear();
      if (sx.proxy != b2_nullNode && triggerCount > 0) {
        QueryTree(tree, sx.geometry.bounds, [&](int32 proxy) {
          uint32_t y = IndexOf(proxy);
          if (y == x) return;
          const ColliderSlot& sy = colliders[y];
          if (!sx.def.isTrigger && !sy.def.isTrigger) return;
          if (!Collide(sx.def.layer, sy.def.layer)) return;
          if (b2TestOverlap(&sx.geometry.Shape(), 0, &sy.geometry.Shape(), 0, identity, identity)) partners.push_back(y);
        });
        std::sort(partners.begin(), partners.end());
      }
      std::erase_if(triggerPairs, [&](uint64_t key) {
        uint32_t lo = static_cast<uint32_t>(key >> 32), hi = static_cast<uint32_t>(key);
        if (lo != x && hi != x) return false;
        uint32_t other = lo == x ? hi : lo;
        return !std::binary_search(partners.begin(), partners.end(), other);
      });
      for (uint32_t y : partners) {
        uint64_t key = PairKey(x, y);
        auto at = std::lower_bound(triggerPairs.begin(), triggerPairs.end(), key);
        if (at != triggerPairs.end() && *at == key) continue;
        triggerPairs.insert(at, key);
        EmitColliderTrigger(x, y);
      }
    }
    dirtyColliders.clear();
  }

  void RefreshGrid() {
    if (!gridDirty) return;
    grid.Rebuild(tree, [&](int32 proxy) { return IndexOf(proxy); });
    gridDirty = false;
  }

  void GatherCandidates(const BallSlot& ball, const b2AABB& box) {
    candidates.clear();
    if (!gridDirty && grid.Query(box, nearby)) {
      for (uint32_t index : nearby)
        if (Collide(ball.layer, colliders[index].def.layer)) candidates.push_back(index);
      return;
    }
    QueryTree(tree, box, [&](int32 proxy) {
      uint32_t index = IndexOf(proxy);
      if (Collide(ball.layer, colliders[index].def.layer)) candidates.push_back(index);
    });
  }

  // Moves a ball out of solid colliders that were placed onto it (or it onto them), deepest first.
  void PushOut(BallSlot& ball) {
    for (int pass = 0; pass < kMaxPushOutPasses; ++pass) {
      GatherCandidates(ball, CircleBounds(ball.position, ball.radius + kQueryMarginUnits));
      float deepest = 0;
      Vec2 way;
      for (uint32_t index : candidates) {
        const ColliderSlot& c = colliders[index];
        if (c.def.isTrigger) continue;
        ShapeDistance d = DistanceToShape(c.geometry.sweep, ball.position);
        float depth = ball.radius - d.distance;
        if (depth > deepest) {
          deepest = depth;
          way = d.normal;
        }
      }
      if (deepest <= 0) return;
      ball.position += way * (deepest + kContactSkinUnits);
    }
  }

  void EmitBallContact(ContactKind kind, uint32_t ballIndex, uint32_t colliderIndex, Vec2 point, Vec2 normal) {
    const BallSlot& b = balls[ballIndex];
    const ColliderSlot& c = colliders[colliderIndex];
    ContactEvent e;
    e.kind = kind;
    e.ball = {ballIndex, b.generation};
    e.colliderB = IdOf(colliderIndex);
    e.userDataA = b.userData;
    e.userDataB = c.def.userData;
    e.layerA = b.layer;
    e.layerB = c.def.layer;
    e.point = point;
    e.normal = normal;
    e.ballVelocity = b.velocity;
    events.push_back(e);
  }

  bool WasInTrigger(const BallSlot& ball, uint32_t index) const {
    ColliderId id = IdOf(index);
    return std::find(ball.triggers.begin(), ball.triggers.end(), id) != ball.triggers.end();
  }

  // Triggers met on the way from `start` by `d` up to `until`, each reported once per step.
  void TouchTriggers(uint32_t ballIndex, Vec2 start, Vec2 d, float until) {
    const BallSlot& ball = balls[ballIndex];
    for (uint32_t index : candidates) {
      const ColliderSlot& c = colliders[index];
      if (!c.def.isTrigger) continue;
      if (std::any_of(touched.begin(), touched.end(), [index](const TouchedTrigger& t) { return t.index == index; }))
        continue;
      SweepHit hit;
      if (CircleOverlaps(c.geometry.sweep, start, ball.radius)) {
        ShapeDistance near = DistanceToShape(c.geometry.sweep, start);
        hit.point = near.point;
        hit.normal = near.normal;
      } else if (!SweepCircle(c.geometry.sweep, start, d, ball.radius, until, hit)) {
        continue;
      }
      touched.push_back({index, hit.point, hit.normal});
      if (!WasInTrigger(ball, index)) EmitBallContact(ContactKind::Trigger, ballIndex, index, hit.point, hit.normal);
    }
  }

  void SettleTriggers(BallSlot& ball) {
    keptTriggers.clear();
    auto stillInside = [&](uint32_t index) {
      const ColliderSlot& c = colliders[index];
      return c.alive && c.proxy != b2_nullNode && c.def.isTrigger && Collide(ball.layer, c.def.layer) &&
             CircleOverlaps(c.geometry.sweep, ball.position, ball.radius);
    };
    for (ColliderId id : ball.triggers)
      if (Find(id) && stillInside(id.index)) keptTriggers.push_back(id);
    for (const TouchedTrigger& t : touched) {
      ColliderId id = IdOf(t.index);
      if (std::find(keptTriggers.begin(), keptTriggers.end(), id) == keptTriggers.end() && stillInside(t.index))
        keptTriggers.push_back(id);
    }
    std::sort(keptTriggers.begin(), keptTriggers.end(),
              [](ColliderId a, ColliderId b) { return a.index < b.index; });
    ball.triggers.assign(keptTriggers.begin(), keptTriggers.end());
  }

  void StepBall(uint32_t ballIndex, float dt) {
    BallSlot& ball = balls[ballIndex];
    ball.angle = WrapDegrees(ball.angle + ball.angularVelocity * dt);

    const float reach = ball.radius + ball.speed * dt + kQueryMarginUnits;
    const b2AABB reachBox = CircleBounds(ball.position, reach);
    if (ball.needsPushOut || pushOutAllBalls || (anyColliderChanged && b2TestOverlap(reachBox, changedRegion)))
      PushOut(ball);
    ball.needsPushOut = false;

    GatherCandidates(ball, CircleBounds(ball.position, reach));
    if (candidates.empty() && ball.triggers.empty()) {
      ball.position += ball.velocity * dt;
      return;
    }

    touched.clear();
    float remaining = dt;
    uint32_t lastHit = UINT32_MAX;
    // Squeezed past the impact limit, the ball stays put for the rest of this step.
    for (int impact = 0; impact < kMaxImpactsPerStep && remaining > 0; ++impact) {
      const Vec2 start = ball.position;
      const Vec2 d = ball.velocity * remaining;
      float best = 1;
      uint32_t hitIndex = UINT32_MAX;
      SweepHit hit;
      if (ball.speed > 0) {
        for (uint32_t index : candidates) {
          const ColliderSlot& c = colliders[index];
          if (c.def.isTrigger) continue;
          SweepHit h;
          if (SweepCircle(c.geometry.sweep, start, d, ball.radius, best, h) &&
              (hitIndex == UINT32_MAX || h.fraction < best)) {
            best = h.fraction;
            hit = h;
            hitIndex = index;
          }
        }
      }
      TouchTriggers(ballIndex, start, d, best);
      if (hitIndex == UINT32_MAX) {
        ball.position = start + d;
        break;
      }
      ball.position = start + d * best + hit.normal * kContactSkinUnits;
      Vec2 bounced = Reflect(ball.velocity, hit.normal);
      float len = bounced.Length();
      ball.velocity = len > 0 ? bounced * (ball.speed / len) : bounced;
      // Numerical re-touches of the same collider are one impact.
      if (hitIndex != lastHit) EmitBallContact(ContactKind::Collision, ballIndex, hitIndex, hit.point, hit.normal);
      lastHit = hitIndex;
      remaining *= 1 - best;
    }
    if (!touched.empty() || !ball.triggers.empty()) SettleTriggers(ball);
  }
};

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<State>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
  State& s = *state_;
  s.events.clear();
  s.UpdateColliderTriggerPairs();
  s.RefreshGrid();
  if (dt > 0) {
    for (uint32_t i = 0; i < s.balls.size(); ++i) {
      const BallSlot& b = s.balls[i];
      if (b.alive && b.enabled) s.StepBall(i, dt);
    }
  }
  s.anyColliderChanged = false;
  s.pushOutAllBalls = false;
}

const std::vector<ContactEvent>& PhysicsWorld::Events() const { return state_->events; }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  State& s = *state_;
  if (layerA < 0 || layerA >= kPhysicsLayerCount || layerB < 0 || layerB >= kPhysicsLayerCount) {
    Warn("SetLayerCollision ignored, layer out of range 0..31", layerA < 0 || layerA >= kPhysicsLayerCount ? layerA : layerB);
    return;
  }
  uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  if (collide) {
    s.layerMasks[layerA] |= bitB;
    s.layerMasks[layerB] |= bitA;
  } else {
    s.layerMasks[layerA] &= ~bitB;
    s.layerMasks[layerB] &= ~bitA;
  }
  for (uint32_t i = 0; i < s.colliders.size(); ++i)
    if (s.colliders[i].alive) s.NoteChange(i, s.colliders[i].geometry.bounds);
  s.pushOutAllBalls = true;
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= kPhysicsLayerCount || layerB < 0 || layerB >= kPhysicsLayerCount) return false;
  return state_->Collide(layerA, layerB);
}

ColliderId PhysicsWorld::CreateCollider(const ColliderDef& def) {
  State& s = *state_;
  uint32_t index = TakeSlot(s.colliders, s.freeColliders);
  ColliderSlot& c = s.colliders[index];
  c.def = def;
  c.def.layer = CheckedLayer(def.layer);
  c.geometry = BuildColliderGeometry(c.def);
  if (c.geometry.IsEmpty())
    Warn("collider shape has no area or too many points, it will not collide; shape kind", static_cast<int>(def.shape));
  c.alive = true;
  c.proxy = b2_nullNode;
  s.SyncProxy(index);
  s.NoteChange(index, c.geometry.bounds);
  ++s.colliderCount;
  if (c.def.isTrigger) ++s.triggerCount;
  return {index, c.generation};
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
  State& s = *state_;
  ColliderSlot* c = s.Find(id);
  if (!c) return;
  if (c->proxy != b2_nullNode) s.tree.DestroyProxy(c->proxy);
  c->proxy = b2_nullNode;
  s.gridDirty = true;
  if (c->def.isTrigger) --s.triggerCount;
  s.ForgetPairsOf(id.index);
  c->alive = false;
  c->def = ColliderDef{};
  NextGeneration(c->generation);
  s.freeColliders.push_back(id.index);
  --s.colliderCount;
}

bool PhysicsWorld::IsValid(ColliderId id) const { return state_->Find(id) != nullptr; }

void PhysicsWorld::SetColliderTransform(ColliderId id, const PhysicsTransform& transform) {
  State& s = *state_;
  ColliderSlot* c = s.Find(id);
  if (!c || c->def.transform == transform) return;
  c->def.transform = transform;
  c->geometry = BuildColliderGeometry(c->def);
  s.SyncProxy(id.index);
  s.NoteChange(id.index, c->geometry.bounds);
}

PhysicsTransform PhysicsWorld::GetColliderTransform(ColliderId id) const {
  const ColliderSlot* c = state_->Find(id);
  return c ? c->def.transform : PhysicsTransform{};
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
  State& s = *state_;
  ColliderSlot* c = s.Find(id);
  if (!c || c->def.enabled == enabled) return;
  c->def.enabled = enabled;
  s.SyncProxy(id.index);
  s.NoteChange(id.index, c->geometry.bounds);
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
  const ColliderSlot* c = state_->Find(id);
  return c && c->def.enabled;
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
  State& s = *state_;
  ColliderSlot* c = s.Find(id);
  if (!c) return;
  layer = CheckedLayer(layer);
  if (c->def.layer == layer) return;
  c->def.layer = layer;
  s.NoteChange(id.index, c->geometry.bounds);
}

int PhysicsWorld::GetColliderLayer(ColliderId id) const {
  const ColliderSlot* c = state_->Find(id);
  return c ? c->def.layer : 0;
}

uint64_t PhysicsWorld::GetColliderUserData(ColliderId id) const {
  const ColliderSlot* c = state_->Find(id);
  return c ? c->def.userData : 0;
}

BallId PhysicsWorld::CreateBall(const BallDef& def) {
  State& s = *state_;
  uint32_t index = TakeSlot(s.balls, s.freeBalls);
  BallSlot& b = s.balls[index];
  b.alive = true;
  b.radius = def.radius > 0 ? def.radius : BallDef{}.radius;
  if (!(def.radius > 0)) Warn("ball radius must be positive, using the default", 0);
  b.position = def.position;
  b.velocity = def.velocity;
  b.speed = def.velocity.Length();
  b.angularVelocity = def.angularVelocity;
  b.angle = WrapDegrees(def.angleDegrees);
  b.layer = CheckedLayer(def.layer);
  b.enabled = def.enabled;
  b.userData = def.userData;
  b.needsPushOut = true;
  b.triggers.clear();
  ++s.ballCount;
  return {index, b.generation};
}

void PhysicsWorld::DestroyBall(BallId id) {
  State& s = *state_;
  BallSlot* b = s.Find(id);
  if (!b) return;
  uint32_t generation = b->generation;
  *b = BallSlot{};
  b->generation = generation;
  NextGeneration(b->generation);
  s.freeBalls.push_back(id.index);
  --s.ballCount;
}

bool PhysicsWorld::IsValid(BallId id) const { return state_->Find(id) != nullptr; }

void PhysicsWorld::SetBallPosition(BallId id, Vec2 position) {
  if (BallSlot* b = state_->Find(id)) {
    b->position = position;
    b->needsPushOut = true;
  }
}

Vec2 PhysicsWorld::GetBallPosition(BallId id) const {
  const BallSlot* b = state_->Find(id);
  return b ? b->position : Vec2{};
}

void PhysicsWorld::SetBallVelocity(BallId id, Vec2 velocity) {
  if (BallSlot* b = state_->Find(id)) {
    b->velocity = velocity;
    b->speed = velocity.Length();
  }
}

Vec2 PhysicsWorld::GetBallVelocity(BallId id) const {
  const BallSlot* b = state_->Find(id);
  return b ? b->velocity : Vec2{};
}

void PhysicsWorld::SetBallAngularVelocity(BallId id, float degreesPerSecond) {
  if (BallSlot* b = state_->Find(id)) b->angularVelocity = degreesPerSecond;
}

float PhysicsWorld::GetBallAngularVelocity(BallId id) const {
  const BallSlot* b = state_->Find(id);
  return b ? b->angularVelocity : 0;
}

void PhysicsWorld::SetBallAngle(BallId id, float degrees) {
  if (BallSlot* b = state_->Find(id)) b->angle = WrapDegrees(degrees);
}

float PhysicsWorld::GetBallAngle(BallId id) const {
  const BallSlot* b = state_->Find(id);
  return b ? b->angle : 0;
}

void PhysicsWorld::SetBallRadius(BallId id, float radius) {
  BallSlot* b = state_->Find(id);
  if (!b) return;
  if (!(radius > 0)) {
    Warn("ball radius must be positive, ignored", 0);
    return;
  }
  b->radius = radius;
  b->needsPushOut = true;
}

float PhysicsWorld::GetBallRadius(BallId id) const {
  const BallSlot* b = state_->Find(id);
  return b ? b->radius : 0;
}

void PhysicsWorld::SetBallLayer(BallId id, int layer) {
  if (BallSlot* b = state_->Find(id)) {
    b->layer = CheckedLayer(layer);
    b->needsPushOut = true;
  }
}

int PhysicsWorld::GetBallLayer(BallId id) const {
  const BallSlot* b = state_->Find(id);
  return b ? b->layer : 0;
}

void PhysicsWorld::SetBallEnabled(BallId id, bool enabled) {
  BallSlot* b = state_->Find(id);
  if (!b || b->enabled == enabled) return;
  b->enabled = enabled;
  b->triggers.clear();
  b->needsPushOut = true;
}

bool PhysicsWorld::IsBallEnabled(BallId id) const {
  const BallSlot* b = state_->Find(id);
  return b && b->enabled;
}

uint64_t PhysicsWorld::GetBallUserData(BallId id) const {
  const BallSlot* b = state_->Find(id);
  return b ? b->userData : 0;
}

std::optional<CastHit> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask,
                                             bool includeTriggers) const {
  const State& s = *state_;
  Vec2 dir = direction.Normalized();
  if (dir.IsZero() || !(maxDistance > 0)) return std::nullopt;
  const Vec2 travel = dir * maxDistance;
  b2RayCastInput input;
  input.p1 = {origin.x, origin.y};
  input.p2 = input.p1 + b2Vec2(travel.x, travel.y);
  input.maxFraction = 1;
  b2Transform identity;
  identity.SetIdentity();
  std::optional<CastHit> best;
  RayTree(s.tree, input, [&](const b2RayCastInput& clipped, int32 proxy) {
    uint32_t index = s.IndexOf(proxy);
    const ColliderSlot& c = s.colliders[index];
    b2RayCastOutput out;
    if (!QuerySees(c, layerMask, includeTriggers) || !c.geometry.Shape().RayCast(&out, clipped, identity, 0))
      return clipped.maxFraction;
    CastHit hit = s.HitOn(index);
    hit.point = hit.centre = origin + travel * out.fraction;
    hit.normal = {out.normal.x, out.normal.y};
    hit.fraction = out.fraction;
    hit.distance = out.fraction * maxDistance;
    best = hit;
    return out.fraction;
  });
  return best;
}

std::optional<CastHit> PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                                uint32_t layerMask, bool includeTriggers) const {
  const State& s = *state_;
  Vec2 dir = direction.Normalized();
  if (dir.IsZero() || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
  const Vec2 travel = dir * maxDistance;
  std::optional<CastHit> best;
  float bestFraction = 1;
  QueryTree(s.tree, SweptBounds(origin, origin + travel, radius + kQueryMarginUnits), [&](int32 proxy) {
    uint32_t index = s.IndexOf(proxy);
    const ColliderSlot& c = s.colliders[index];
    if (!QuerySees(c, layerMask, includeTriggers)) return;
    SweepHit h;
    if (!SweepCircle(c.geometry.sweep, origin, travel, radius, bestFraction, h)) return;
    if (best && (h.fraction > bestFraction || (h.fraction == bestFraction && index > best->collider.index))) return;
    bestFraction = h.fraction;
    CastHit hit = s.HitOn(index);
    hit.point = h.point;
    hit.normal = h.normal;
    hit.centre = origin + travel * h.fraction;
    hit.fraction = h.fraction;
    hit.distance = h.fraction * maxDistance;
    best = hit;
  });
  return best;
}

std::vector<uint64_t> PhysicsWorld::OverlapCircle(Vec2 centre, float radius, uint32_t layerMask,
                                                  bool includeTriggers) const {
  const State& s = *state_;
  std::vector<uint32_t> found;
  if (radius >= 0) {
    QueryTree(s.tree, CircleBounds(centre, radius), [&](int32 proxy) {
      uint32_t index = s.IndexOf(proxy);
      const ColliderSlot& c = s.colliders[index];
      if (!QuerySees(c, layerMask, includeTriggers)) return;
      if (CircleOverlaps(c.geometry.sweep, centre, radius)) found.push_back(index);
    });
  }
  std::sort(found.begin(), found.end());
  std::vector<uint64_t> userData;
  userData.reserve(found.size());
  for (uint32_t index : found) userData.push_back(s.colliders[index].def.userData);
  return userData;
}

int PhysicsWorld::BallCount() const { return state_->ballCount; }
int PhysicsWorld::ColliderCount() const { return state_->colliderCount; }
size_t PhysicsWorld::BallSlotBytes() { return sizeof(BallSlot); }

}  // namespace eng
