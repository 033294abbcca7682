#pragma once
#include <cstdint>

#include "engine/core/Math.h"

/// Exact time of impact of a moving circle against one convex collider shape in world space.
namespace eng {

/// A convex shape in world space: a point (circle), a segment (edge) or a convex polygon,
/// grown by `radius`. Vertices run counter-clockwise; normals[i] is the outward normal of the
/// side from vertices[i] to vertices[i + 1]. An edge has two sides with opposite normals.
struct SweepShape {
  static constexpr int kMaxVertices = 8;
  Vec2 vertices[kMaxVertices];
  Vec2 normals[kMaxVertices];
  int count = 0;      ///< 1 = circle, 2 = edge, 3..8 = polygon, 0 = empty (never hit).
  float radius = 0;   ///< Circle radius; 0 for edges and polygons.
};

/// A moving circle touching a shape.
struct SweepHit {
  float fraction = 0;  ///< Part of the displacement travelled before touching, 0..maxFraction.
  Vec2 normal;         ///< Unit normal from the shape towards the circle's centre.
  Vec2 point;          ///< Contact point on the shape's surface.
};

/// First contact of a circle of `circleRadius` moving from `start` by `displacement` (scaled by
/// up to `maxFraction`) with `shape`. A circle that already overlaps the shape and moves further
/// in touches at fraction 0; one that overlaps and moves out (or along) is not stopped.
[[nodiscard]] bool SweepCircle(const SweepShape& shape, Vec2 start, Vec2 displacement, float circleRadius,
                               float maxFraction, SweepHit& hit);

/// Closest point of a shape's surface to a point (the grown surface, so `radius` counts).
struct ShapeDistance {
  float distance = 0;  ///< Signed: negative when the point lies inside the shape.
  Vec2 normal;         ///< Unit direction from the surface towards the point (the shortest way out).
  Vec2 point;          ///< Closest point on the surface.
};

/// Signed distance from `p` to the surface of `shape` (count must be at least 1).
[[nodiscard]] ShapeDistance DistanceToShape(const SweepShape& shape, Vec2 p);

/// True when a circle of `circleRadius` at `centre` overlaps `shape` by more than `tolerance`.
[[nodiscard]] bool CircleOverlaps(const SweepShape& shape, Vec2 centre, float circleRadius, float tolerance = 0);

}  // namespace eng
