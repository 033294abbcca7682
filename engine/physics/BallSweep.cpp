/*
 * Finds when a moving circle first touches a rounded shape, and how far a point lies from one. The
 * circle is shrunk to its centre and the shape grown by the circle's radius, so a sweep becomes a
 * moving point against offset sides and corner discs. One vertex means a disc, two an edge, three
 * or more a convex polygon with unit normals pointing outwards. Overlap at the start is settled
 * first, because the entry tests expect a start outside.
 */
#include "engine/physics/BallSweep.h"

#include <cmath>
#include <limits>

namespace eng {
namespace {

// Entry time of a point moving from `start` by `d` into a disc at `centre`; the point starts
// outside (or on) the disc. The conjugate form keeps precision for grazing and near contacts.
bool EnterDisc(Vec2 centre, float discRadius, Vec2 start, Vec2 d, float maxFraction, float& fraction) {
  // Solves |m + t·d| = discRadius for the smaller t. From (-3,0) by (4,0) into a unit disc at the
  // origin: b = -12, c = 8, a = 16, disc = 16, so t = 8 / (12 + 4) = 0.5.
  Vec2 m = start - centre;
  float b = Dot(m, d);
  // Moving away or standing still never enters. It also keeps the divisor below positive.
  if (b >= 0) return false;
  float c = Dot(m, m) - discRadius * discRadius;
  float a = Dot(d, d);
  float disc = b * b - a * c;
  if (disc < 0) return false;
  float t = c / (-b + std::sqrt(disc));
  // A start slightly inside through rounding makes c negative; it counts as contact at once.
  if (t < 0) t = 0;
  if (t > maxFraction) return false;
  fraction = t;
  return true;
}

Vec2 ClosestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
  Vec2 e = b - a;
  float ee = Dot(e, e);
  // A segment of zero length gives its first point instead of dividing by zero.
  float u = ee > 0 ? Dot(p - a, e) / ee : 0;
  u = Clamp01(u);
  return a + e * u;
}

// Largest signed distance of `p` from the side lines of a polygon or edge, and its side.
float MaxSideSeparation(const SweepShape& shape, Vec2 p, int& side) {
  float best = -std::numeric_limits<float>::max();
  side = 0;
  for (int i = 0; i < shape.count; ++i) {
    float s = Dot(shape.normals[i], p - shape.vertices[i]);
    if (s > best) {
      best = s;
      side = i;
    }
  }
  return best;
}

ShapeDistance DistanceToPolygon(const SweepShape& shape, Vec2 p, float maxSeparation, int side) {
  ShapeDistance out;
  // Inside, the nearest side line gives the way out. With separation -0.25 and radius 0.1 the
  // distance is -0.35, and the surface point lies 0.35 along the normal. An edge has no inside and
  // skips this.
  if (shape.count >= 3 && maxSeparation <= 0) {
    out.normal = shape.normals[side];
    out.distance = maxSeparation - shape.radius;
    out.point = p + out.normal * (shape.radius - maxSeparation);
    return out;
  }
  // The second side of an edge is the same segment reversed, so one pass is enough.
  int segments = shape.count == 2 ? 1 : shape.count;
  float bestSq = std::numeric_limits<float>::max();
  Vec2 closest;
  for (int i = 0; i < segments; ++i) {
    Vec2 q = ClosestOnSegment(shape.vertices[i], shape.vertices[(i + 1) % shape.count], p);
    float dsq = (p - q).LengthSquared();
    if (dsq < bestSq) {
      bestSq = dsq;
      closest = q;
    }
  }
  float len = std::sqrt(bestSq);
  // A point exactly on the outline has no direction to it, so the side's normal is used.
  out.normal = len > 0 ? (p - closest) / len : shape.normals[side];
  out.distance = len - shape.radius;
  out.point = closest + out.normal * shape.radius;
  return out;
}

ShapeDistance DistanceToDisc(const SweepShape& shape, Vec2 p) {
  ShapeDistance out;
  Vec2 m = p - shape.vertices[0];
  float len = m.Length();
  // At the exact centre every direction is equally near; up is chosen to keep the normal a unit
  // vector.
  out.normal = len > 0 ? m / len : Vec2{0, 1};
  out.distance = len - shape.radius;
  out.point = shape.vertices[0] + out.normal * shape.radius;
  return out;
}

}  // namespace

ShapeDistance DistanceToShape(const SweepShape& shape, Vec2 p) {
  if (shape.count == 1) return DistanceToDisc(shape, p);
  int side = 0;
  float sep = MaxSideSeparation(shape, p, side);
  return DistanceToPolygon(shape, p, sep, side);
}

bool CircleOverlaps(const SweepShape& shape, Vec2 centre, float circleRadius, float tolerance) {
  if (shape.count == 0) return false;
  float limit = circleRadius - tolerance;
  if (shape.count == 1) return DistanceToDisc(shape, centre).distance < limit;
  int side = 0;
  float sep = MaxSideSeparation(shape, centre, side);
  // The side separation is never more than the true distance, so this can refuse early without
  // searching the outline.
  if (sep - shape.radius >= limit) return false;
  return DistanceToPolygon(shape, centre, sep, side).distance < limit;
}

// The fraction is a share of d, from 0 to maxFraction; `hit` is written only when the result is
// true.
bool SweepCircle(const SweepShape& shape, Vec2 start, Vec2 d, float circleRadius, float maxFraction,
                 SweepHit& hit) {
  if (shape.count == 0) return false;
  const float grown = circleRadius + shape.radius;

  // Already touching: stop at once when moving further in, let it go when moving out.
  ShapeDistance now;
  bool overlapping = false;
  int side = 0;
  float sep = 0;
  if (shape.count == 1) {
    now = DistanceToDisc(shape, start);
    overlapping = now.distance < circleRadius;
  } else {
    sep = MaxSideSeparation(shape, start, side);
    if (sep < grown) {
      now = DistanceToPolygon(shape, start, sep, side);
      overlapping = now.distance < circleRadius;
    }
  }
  if (overlapping) {
    // Sliding along the surface counts as moving out, so a circle in contact is not held there.
    if (Dot(d, now.normal) >= 0) return false;
    hit.fraction = 0;
    hit.normal = now.normal;
    hit.point = now.point;
    return true;
  }

  float best = maxFraction;
  bool found = false;
  Vec2 normal;
  if (shape.count == 1) {
    found = EnterDisc(shape.vertices[0], grown, start, d, best, best);
    if (found) normal = (start + d * best - shape.vertices[0]) / grown;
  } else {
    for (int i = 0; i < shape.count; ++i) {
      const Vec2 n = shape.normals[i];
      float dn = Dot(n, d);
      if (dn >= 0) continue;
      const Vec2 a = shape.vertices[i];
      float s = Dot(n, start - a);
      // Time for the centre to come within `grown` of the side line: from 3 away, closing 5 over
      // the whole move with grown 0.5, t = 2.5 / 5 = 0.5.
      float t = (s - grown) / -dn;
      if (t < 0 || t > best) continue;
      Vec2 e = shape.vertices[(i + 1) % shape.count] - a;
      float u = Dot(start + d * t - a, e);
      // Beyond the side's ends the contact belongs to a corner disc. Both values carry the side's
      // squared length, which saves a division.
      if (u < 0 || u > Dot(e, e)) continue;
      best = t;
      normal = n;
      found = true;
    }
    for (int i = 0; i < shape.count; ++i) {
      float t = 0;
      // On a tie the side found earlier keeps its flat normal.
      if (EnterDisc(shape.vertices[i], grown, start, d, best, t) && (!found || t < best)) {
        best = t;
        normal = (start + d * t - shape.vertices[i]).Normalized();
        found = true;
      }
    }
  }
  if (!found) return false;
  hit.fraction = best;
  hit.normal = normal;
  // Steps back from the circle's centre at contact to the point on its rim that touches the shape.
  hit.point = start + d * best - normal * circleRadius;
  return true;
}

}  // namespace eng
