#pragma once
#include <box2d/box2d.h>

#include "engine/physics/BallSweep.h"
#include "engine/physics/PhysicsTypes.h"

/// A collider's shape placed in world space, in the two forms the world needs: Box2D shapes
/// (broadphase bounds, overlap tests, ray casts) and a SweepShape (ball impacts).
namespace eng {

struct ColliderGeometry {
  SweepShape sweep;             ///< count 0 when the shape collapsed (zero size or scale).
  b2PolygonShape polygon;       ///< Used for boxes and polygons.
  b2CircleShape circle;
  b2EdgeShape edge;
  b2AABB bounds{};              ///< Tight world bounds.

  [[nodiscard]] bool IsEmpty() const { return sweep.count == 0; }
  [[nodiscard]] const b2Shape& Shape() const;
};

/// Places the shape of `def` with its transform. A shape that collapses (fewer than three
/// distinct polygon points, zero radius or length, more than 8 points) comes back empty; an
/// empty collider never touches anything.
[[nodiscard]] ColliderGeometry BuildColliderGeometry(const ColliderDef& def);

}  // namespace eng
