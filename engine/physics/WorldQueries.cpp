// The world's queries: ray and circle casts and circle overlaps against its colliders.
#include "engine/physics/WorldState.h"

namespace eng {
using namespace world;

// Walks the tree with a ray that each hit shortens, so every later hit lies no farther than the
// one before, and the last one stored is the nearest. Tree order therefore does not matter for the
// distance found.
std::optional<CastHit> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask,
                                             bool includeTriggers) const {
  const State& s = *state_;
  Vec2 dir = direction.Normalized();
  // Written as a negated comparison so that a NaN distance is rejected along with zero and
  // negative ones.
  if (dir.IsZero() || !(maxDistance > 0)) return std::nullopt;
  const Vec2 travel = dir * maxDistance;
  b2RayCastInput input;
  input.p1 = {origin.x, origin.y};
  input.p2 = input.p1 + b2Vec2(travel.x, travel.y);
  // The ray ends at the full distance, so fractions run from 0 to 1 over it: with maxDistance 8, a
  // hit at fraction 0.25 is 2 units away.
  input.maxFraction = 1;
  b2Transform identity;
  identity.SetIdentity();
  std::optional<CastHit> best;
  RayTree(s.tree, input, [&](const b2RayCastInput& clipped, int32 proxy) {
    uint32_t index = s.IndexOf(proxy);
    const ColliderSlot& c = s.colliders[index];
    b2RayCastOutput out;
    // Collider shapes are already held in world space, hence the identity transform. A miss or a
    // filtered collider hands back the current limit, which leaves the ray as long as it was.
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
  // The box covers the whole sweep and is not shrunk as hits come in; bestFraction does the
  // narrowing instead.
  QueryTree(s.tree, SweptBounds(origin, origin + travel, radius + kQueryMarginUnits), [&](int32 proxy) {
    uint32_t index = s.IndexOf(proxy);
    const ColliderSlot& c = s.colliders[index];
    if (!QuerySees(c, layerMask, includeTriggers)) return;
    SweepHit h;
    if (!SweepCircle(c.geometry.sweep, origin, travel, radius, bestFraction, h)) return;
    // The tree visits in no useful order, so equal fractions go to the lower slot: with slot 7
    // held at 0.5, slot 3 at 0.5 replaces it and slot 9 does not.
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

// A negative or NaN radius gives an empty list, while zero still tests the point itself.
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
  // Slot order makes the result independent of how the tree happens to be laid out.
  std::sort(found.begin(), found.end());
  std::vector<uint64_t> userData;
  userData.reserve(found.size());
  for (uint32_t index : found) userData.push_back(s.colliders[index].def.userData);
  return userData;
}

}  // namespace eng
