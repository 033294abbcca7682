/*
 * Turns a ColliderDef into world-space geometry in two matching forms, a Box2D shape and a
 * SweepShape. Each builder sends its local points through Place, fills both forms and returns
 * false when the shape collapses. BuildColliderGeometry picks the builder by shape kind, then
 * takes the bounds from the Box2D shape that sweep.count selects. The points are already in world
 * space, so Box2D is given an identity transform with them.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Box2D welds polygon points closer than this; checked first so that it never falls back to
// its own default box.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// Compared with a cross product, which is twice the area of the triangle.
constexpr float kMinDoubleArea = 1e-6f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Scale, then rotation, then translation: with scale (2, 1), 90 degrees and position (5, 0), local
// (1, 0) lands on (5, 2).
Vec2 Place(const PhysicsTransform& t, Vec2 local) {
  return t.position + Rotate({local.x * t.scale.x, local.y * t.scale.y}, t.rotationDegrees);
}

// One triple of distinct points that spans some area is enough; coinciding or collinear points
// have none.
bool ShapeIsSolid(const b2Vec2* points, int count) {
  b2Vec2 kept[b2_maxPolygonVertices];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    bool unique = true;
    for (int j = 0; j < n && unique; ++j)
      unique = b2DistanceSquared(points[i], kept[j]) >= kWeldDistance * kWeldDistance;
    if (unique) kept[n++] = points[i];
  }
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      for (int k = j + 1; k < n; ++k)
        if (std::fabs(b2Cross(kept[j] - kept[i], kept[k] - kept[i])) > kMinDoubleArea) return true;
  return false;
}

bool BuildPolygon(const b2Vec2* points, int count, ColliderGeometry& g) {
  if (count < 3 || count > b2_maxPolygonVertices || !ShapeIsSolid(points, count)) return false;
  g.polygon.Set(points, count);
  // Removes Box2D's polygon skin, so that this shape ends exactly where the sweep's polygon does.
  g.polygon.m_radius = 0;
  // Read back from the hull, which may have fewer points than the input and another order.
  g.sweep.count = g.polygon.m_count;
  for (int i = 0; i < g.polygon.m_count; ++i) {
    g.sweep.vertices[i] = FromB2(g.polygon.m_vertices[i]);
    g.sweep.normals[i] = FromB2(g.polygon.m_normals[i]);
  }
  return true;
}

bool BuildBox(const ColliderDef& def, ColliderGeometry& g) {
  const PhysicsTransform& t = def.transform;
  const Vec2 h = def.halfExtents;
  const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  b2Vec2 points[4];
  for (int i = 0; i < 4; ++i) points[i] = ToB2(Place(t, def.offset + Rotate(corners[i], def.boxAngleDegrees)));
  return BuildPolygon(points, 4, g);
}

bool BuildConvex(const ColliderDef& def, ColliderGeometry& g) {
  const PhysicsTransform& t = def.transform;
  int count = static_cast<int>(def.vertices.size());
  // Has to come before the copy below, which fills a fixed array.
  if (count > b2_maxPolygonVertices) return false;
  b2Vec2 points[b2_maxPolygonVertices];
  for (int i = 0; i < count; ++i) points[i] = ToB2(Place(t, def.vertices[i]));
  return BuildPolygon(points, count, g);
}

bool BuildCircle(const ColliderDef& def, ColliderGeometry& g) {
  const PhysicsTransform& t = def.transform;
  // A circle stays a circle under uneven scale: radius 0.5 with scale (2, -3) becomes 1.5.
  float radius = def.radius * std::max(std::fabs(t.scale.x), std::fabs(t.scale.y));
  if (!(radius > 0)) return false;
  g.circle.m_p = ToB2(Place(t, def.offset));
  g.circle.m_radius = radius;
  g.sweep.count = 1;
  g.sweep.vertices[0] = FromB2(g.circle.m_p);
  g.sweep.radius = radius;
  return true;
}

bool BuildEdge(const ColliderDef& def, ColliderGeometry& g) {
  const PhysicsTransform& t = def.transform;
  Vec2 a = Place(t, def.edgeStart), b = Place(t, def.edgeEnd);
  Vec2 e = b - a;
  float len = e.Length();
  if (!(len > b2_linearSlop)) return false;
  g.edge.SetTwoSided(ToB2(a), ToB2(b));
  g.edge.m_radius = 0;
  // The right-hand side of a to b: from (0, 0) to (2, 0) this gives (0, -1), and the other side
  // gets (0, 1).
  Vec2 n{e.y / len, -e.x / len};
  g.sweep.count = 2;
  g.sweep.vertices[0] = a;
  g.sweep.vertices[1] = b;
  g.sweep.normals[0] = n;
  g.sweep.normals[1] = -n;
  return true;
}

}  // namespace

const b2Shape& ColliderGeometry::Shape() const {
  if (sweep.count == 1) return circle;
  if (sweep.count == 2) return edge;
  return polygon;
}

ColliderGeometry BuildColliderGeometry(const ColliderDef& def) {
  ColliderGeometry g;
  bool built = false;
  switch (def.shape) {
    case ColliderShape::Box: built = BuildBox(def, g); break;
    case ColliderShape::Polygon: built = BuildConvex(def, g); break;
    case ColliderShape::Circle: built = BuildCircle(def, g); break;
    case ColliderShape::Edge: built = BuildEdge(def, g); break;
  }
  if (!built) {
    g.sweep.count = 0;
    return g;
  }
  b2Transform identity;
  identity.SetIdentity();
  g.Shape().ComputeAABB(&g.bounds, identity, 0);
  return g;
}

}  // namespace eng
