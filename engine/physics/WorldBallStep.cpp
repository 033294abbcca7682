// One ball's step through the world: push-out, swept bounces and the triggers it meets.
#include "engine/physics/WorldState.h"

namespace eng {
using namespace world;

// Fills the shared candidates list with colliders near the box whose layer meets the ball's,
// triggers included, so callers sort those out. Grid and tree give the same colliders in the same
// order, so the result does not depend on which one answered.
void PhysicsWorld::State::GatherCandidates(const BallSlot& ball, const b2AABB& box) {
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

// Each pass resolves only the deepest overlap and then gathers again, since the move may bring the
// ball into another collider. Velocity stays as it is and no event is reported. When the passes
// run out, some overlap may remain.
void PhysicsWorld::State::PushOut(BallSlot& ball) {
  for (int pass = 0; pass < kMaxPushOutPasses; ++pass) {
    GatherCandidates(ball, CircleBounds(ball.position, ball.radius + kQueryMarginUnits));
    float deepest = 0;
    Vec2 way;
    for (uint32_t index : candidates) {
      const ColliderSlot& c = colliders[index];
      if (c.def.isTrigger) continue;
      ShapeDistance d = DistanceToShape(c.geometry.sweep, ball.position);
      // With radius 0.12, a centre 0.05 outside the surface gives a depth of 0.07. A centre 0.1
      // inside has distance -0.1 and gives 0.22.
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

void PhysicsWorld::State::EmitBallContact(ContactKind kind, uint32_t ballIndex, uint32_t colliderIndex, Vec2 point, Vec2 normal) {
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
  // Read from the slot at the time of the call, so StepBall has to store the bounced velocity
  // before it reports a collision.
  e.ballVelocity = b.velocity;
  events.push_back(e);
}

bool PhysicsWorld::State::WasInTrigger(const BallSlot& ball, uint32_t index) const {
  ColliderId id = IdOf(index);
  return std::find(ball.triggers.begin(), ball.triggers.end(), id) != ball.triggers.end();
}

// Looks only at the part of d up to `until`, where the ball meets a solid collider, so a trigger
// behind a wall is not entered. The touched list spans all bounces of the step and limits each
// trigger to one entry.
void PhysicsWorld::State::TouchTriggers(uint32_t ballIndex, Vec2 start, Vec2 d, float until) {
  const BallSlot& ball = balls[ballIndex];
  for (uint32_t index : candidates) {
    const ColliderSlot& c = colliders[index];
    if (!c.def.isTrigger) continue;
    if (std::any_of(touched.begin(), touched.end(), [index](const TouchedTrigger& t) { return t.index == index; }))
      continue;
    SweepHit hit;
    // Tested before the sweep, because SweepCircle reports no hit for a ball that already overlaps
    // and is moving out.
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

// Keeps only triggers that the ball overlaps at its final position. One crossed completely within
// the step has reported its event but is not remembered, so crossing it again in a later step
// reports again.
void PhysicsWorld::State::SettleTriggers(BallSlot& ball) {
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

void PhysicsWorld::State::StepBall(uint32_t ballIndex, float dt) {
  BallSlot& ball = balls[ballIndex];
  ball.angle = WrapDegrees(ball.angle + ball.angularVelocity * dt);

  // Bounces fold the path but do not lengthen it, so one query covers the whole step. Radius 0.12,
  // speed 10 and dt 0.02 give 0.32 plus the margin.
  const float reach = ball.radius + ball.speed * dt + kQueryMarginUnits;
  const b2AABB reachBox = CircleBounds(ball.position, reach);
  if (ball.needsPushOut || pushOutAllBalls || (anyColliderChanged && b2TestOverlap(reachBox, changedRegion)))
    PushOut(ball);
  ball.needsPushOut = false;

  // Gathered around the current position, because PushOut may have moved the ball and overwritten
  // candidates.
  GatherCandidates(ball, CircleBounds(ball.position, reach));
  // A ball that still lists triggers cannot take this short way, since SettleTriggers must drop
  // those it has left.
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
    // Runs before the bounce, so trigger events carry the velocity the ball came in with.
    TouchTriggers(ballIndex, start, d, best);
    if (hitIndex == UINT32_MAX) {
      ball.position = start + d;
      break;
    }
    // The small step along the normal keeps the next sweep from starting right on the surface.
    ball.position = start + d * best + hit.normal * kContactSkinUnits;
    Vec2 bounced = Reflect(ball.velocity, hit.normal);
    float len = bounced.Length();
    // Scaling back to the stored speed keeps rounding errors from adding up over many bounces.
    ball.velocity = len > 0 ? bounced * (ball.speed / len) : bounced;
    // Numerical re-touches of the same collider are one impact.
    if (hitIndex != lastHit) EmitBallContact(ContactKind::Collision, ballIndex, hitIndex, hit.point, hit.normal);
    // Only hits in a row count as one impact: going from A to B and back to A reports three.
    lastHit = hitIndex;
    // With 0.02 s left and a hit at 0.25, 0.015 s remain. A hit at fraction 0 uses up no time,
    // which is why the loop also needs its impact limit.
    remaining *= 1 - best;
  }
  if (!touched.empty() || !ball.triggers.empty()) SettleTriggers(ball);
}

}  // namespace eng
