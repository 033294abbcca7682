/*
 * Keeps colliders and balls in slot arrays and hands out ids made of a slot index and its
 * generation. Setters store the new value at once, while its effects wait: collider changes are
 * passed to NoteChange, and ball changes that could cause an overlap set needsPushOut. Step then
 * works through them in a fixed order, first collider and trigger pairs, then the grid, then the
 * balls by slot index. Calls that take an id look it up with Find, so a stale id makes a setter do
 * nothing and a getter return a default.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/WorldState.h"

namespace eng {
using namespace world;


PhysicsWorld::PhysicsWorld() : state_(std::make_unique<State>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// A dt of zero, below zero or NaN moves no ball, but the old events are still cleared and
// collider-trigger pairs and the grid are still brought up to date.
void PhysicsWorld::Step(float dt) {
  State& s = *state_;
  // Events() returns a reference to this same vector, so a caller who needs the last step's events
  // for longer must copy them before the next step.
  s.events.clear();
  s.UpdateColliderTriggerPairs();
  // This has to come before the balls move: GatherCandidates uses the grid only while gridDirty is
  // false and otherwise walks the tree.
  s.RefreshGrid();
  if (dt > 0) {
    for (uint32_t i = 0; i < s.balls.size(); ++i) {
      const BallSlot& b = s.balls[i];
      if (b.alive && b.enabled) s.StepBall(i, dt);
    }
  }
  // Both flags are read by StepBall for each ball, so they may be reset only after the loop;
  // resetting them earlier would leave later balls without their push-out.
  s.anyColliderChanged = false;
  s.pushOutAllBalls = false;
}

const std::vector<ContactEvent>& PhysicsWorld::Events() const { return state_->events; }

// Writes both rows of the matrix so that the filter stays symmetric. For layers 2 and 5, row 2
// changes bit 5 (value 32) and row 5 changes bit 2 (value 4). Equal layers change the same bit
// twice, which does no harm.
void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  State& s = *state_;
  if (layerA < 0 || layerA >= kPhysicsLayerCount || layerB < 0 || layerB >= kPhysicsLayerCount) {
    // Reports layerA when it is out of range, even if layerB is too.
    Warn("SetLayerCollision ignored, layer out of range 0..31", layerA < 0 || layerA >= kPhysicsLayerCount ? layerA : layerB);
    return;
  }
  // The unsigned 1u keeps the shift well defined for layer 31.
  uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  if (collide) {
    s.layerMasks[layerA] |= bitB;
    s.layerMasks[layerB] |= bitA;
  } else {
    s.layerMasks[layerA] &= ~bitB;
    s.layerMasks[layerB] &= ~bitA;
  }
  // No collider moved, but pairs may now begin or end to meet, so each live collider is noted as
  // changed.
  for (uint32_t i = 0; i < s.colliders.size(); ++i)
    if (s.colliders[i].alive) s.NoteChange(i, s.colliders[i].geometry.bounds);
  // A ball may be standing inside a collider that its layer ignored until now, so all balls are
  // checked for a push-out in the next step.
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
  // Built from the stored copy. An empty shape only causes a warning: the collider still takes a
  // slot, gets a valid id and is counted, so its owner can handle it like any other.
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

// The trigger count is lowered while def still tells whether this was a trigger, so that test must
// stay ahead of the reset of def.
void PhysicsWorld::DestroyCollider(ColliderId id) {
  State& s = *state_;
  ColliderSlot* c = s.Find(id);
  if (!c) return;
  if (c->proxy != b2_nullNode) s.tree.DestroyProxy(c->proxy);
  c->proxy = b2_nullNode;
  // The tree is changed directly here, without SyncProxy, so the grid has to be marked out of date
  // by hand.
  s.gridDirty = true;
  if (c->def.isTrigger) --s.triggerCount;
  s.ForgetPairsOf(id.index);
  c->alive = false;
  c->def = ColliderDef{};
  // Makes every id handed out for this collider stale before the slot can be taken again.
  NextGeneration(c->generation);
  FreeSlot(s.freeColliders, id.index);
  --s.colliderCount;
}

bool PhysicsWorld::IsValid(ColliderId id) const { return state_->Find(id) != nullptr; }

void PhysicsWorld::SetColliderTransform(ColliderId id, const PhysicsTransform& transform) {
  State& s = *state_;
  ColliderSlot* c = s.Find(id);
  // The comparison is exact, so an owner may call this every step for a resting collider at almost
  // no cost, while the smallest difference rebuilds the geometry.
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
  // Checked before the comparison, so a bad layer number that is corrected to the current layer
  // counts as no change.
  layer = CheckedLayer(layer);
  if (c->def.layer == layer) return;
  c->def.layer = layer;
  // The tree needs no update, because the box stays the same and GatherCandidates filters by layer
  // after its query.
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
  // Written so that NaN fails the test just as zero and negative values do; the ball then gets
  // BallDef's default of 0.12.
  b.radius = def.radius > 0 ? def.radius : BallDef{}.radius;
  if (!(def.radius > 0)) Warn("ball radius must be positive, using the default", 0);
  b.position = def.position;
  b.velocity = def.velocity;
  // Speed is kept apart from velocity so that StepBall can restore it after each bounce. A
  // velocity of (3, 4) gives a speed of 5.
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
  // Saved because the reset below wipes the whole slot. A generation that started over could make
  // an old id match a later ball in this slot.
  uint32_t generation = b->generation;
  *b = BallSlot{};
  b->generation = generation;
  NextGeneration(b->generation);
  FreeSlot(s.freeBalls, id.index);
  --s.ballCount;
}

bool PhysicsWorld::IsValid(BallId id) const { return state_->Find(id) != nullptr; }

// The ball may be put inside a solid collider; the push-out happens in the next step. Its trigger
// list is kept, so a move within the same trigger reports no new entry.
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
    // Must change together with velocity, or the next bounce would scale the ball back to its old
    // speed.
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
  // A ball enabled again inside a trigger therefore reports that trigger as newly entered.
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

int PhysicsWorld::BallCount() const { return state_->ballCount; }
int PhysicsWorld::ColliderCount() const { return state_->colliderCount; }
size_t PhysicsWorld::BallSlotBytes() { return sizeof(BallSlot); }

}  // namespace eng
