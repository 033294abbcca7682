/*
 * Checks the moving-circle sweep, the distance query and the building of collider geometry against
 * values worked out by hand. Small builders turn a ColliderDef into the sweep shape, so the sweep
 * tests also run through BuildColliderGeometry. A sweep reports the fraction of the displacement
 * covered at first contact, the surface normal and the contact point. Geometry that collapses or
 * has too many corners is expected to come back empty instead of failing.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/BallSweep.h"
#include "engine/physics/ColliderGeometry.h"

namespace eng {
namespace {

// def.shape keeps its default, which is the box described by halfExtents.
SweepShape Box(Vec2 centre, Vec2 half, float degrees = 0) {
  ColliderDef def;
  def.halfExtents = half;
  def.transform.position = centre;
  def.transform.rotationDegrees = degrees;
  return BuildColliderGeometry(def).sweep;
}

SweepShape Disc(Vec2 centre, float radius) {
  ColliderDef def;
  def.shape = ColliderShape::Circle;
  def.radius = radius;
  def.transform.position = centre;
  return BuildColliderGeometry(def).sweep;
}

SweepShape Edge(Vec2 a, Vec2 b) {
  ColliderDef def;
  def.shape = ColliderShape::Edge;
  def.edgeStart = a;
  def.edgeEnd = b;
  return BuildColliderGeometry(def).sweep;
}

struct SweepCase {
  const char* name;
  SweepShape shape;
  Vec2 start, displacement;
  bool hits;
  float fraction;
  Vec2 normal;
};
// GoogleTest picks this up by argument lookup and shows the case's name in its messages; without
// it the struct would be printed as raw bytes.
void PrintTo(const SweepCase& c, std::ostream* out) { *out << c.name; }

class SweepCircleCases : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepCircleCases, FindsTheExactFirstContact) {
  const SweepCase& c = GetParam();
  SweepHit hit;
  bool hits = SweepCircle(c.shape, c.start, c.displacement, 0.1f, 1.0f, hit);
  ASSERT_EQ(hits, c.hits);
  // On a miss there is no contact to compare, so the expected fraction and normal of such cases
  // are placeholders.
  if (!hits) return;
  EXPECT_NEAR(hit.fraction, c.fraction, 1e-5f);
  EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5f);
  EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5f);
  // The contact point lies one radius from the centre at impact, against the normal.
  Vec2 centre = c.start + c.displacement * hit.fraction;
  // A circle that already overlaps at the start is reported at fraction 0, where its centre may be
  // nearer than one radius: in OverlappingMovingIn it is 0.05 from the face.
  if (hit.fraction > 0) {
    EXPECT_NEAR((centre - hit.point).Length(), 0.1f, 1e-5f);
  }
}

const float kDiag = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Shapes, SweepCircleCases,
    ::testing::Values(
        SweepCase{"BoxTopFace", Box({0, 0}, {0.5f, 0.5f}), {0, 2}, {0, -2}, true, 0.7f, {0, 1}},
        SweepCase{"BoxSideFaceAtAnAngle", Box({0, 0}, {0.5f, 0.5f}), {-1, 0.2f}, {1, -0.2f}, true, 0.4f, {-1, 0}},
        SweepCase{"BoxCornerDiagonal", Box({0, 0}, {0.5f, 0.5f}), {1, 1}, {-1, -1}, true,
                  (0.5f - 0.1f * kDiag) / 1.0f, {kDiag, kDiag}},
        SweepCase{"BoxParallelAtRadiusMisses", Box({0, 0}, {0.5f, 0.5f}), {-2, 0.61f}, {4, 0}, false, 0, {}},
        SweepCase{"BoxTooShort", Box({0, 0}, {0.5f, 0.5f}), {0, 2}, {0, -1}, false, 0, {}},
        SweepCase{"BoxMovingAway", Box({0, 0}, {0.5f, 0.5f}), {0, 2}, {0, 1}, false, 0, {}},
        SweepCase{"RotatedBoxFace", Box({0, 0}, {0.5f, 0.5f}, 45), {0, 2}, {0, -2}, true,
                  (2 - 0.5f / kDiag - 0.1f) / 2, {0, 1}},
        SweepCase{"DiscHeadOn", Disc({0, 0}, 0.5f), {2, 0}, {-2, 0}, true, 0.7f, {1, 0}},
        SweepCase{"EdgeFromBelow", Edge({-1, 0}, {1, 0}), {0, -1}, {0, 2}, true, 0.45f, {0, -1}},
        SweepCase{"EdgeFromAbove", Edge({-1, 0}, {1, 0}), {0, 1}, {0, -2}, true, 0.45f, {0, 1}},
        SweepCase{"EdgeEndCap", Edge({-1, 0}, {1, 0}), {2, 0}, {-2, 0}, true, 0.45f, {1, 0}},
        SweepCase{"OverlappingMovingIn", Box({0, 0}, {0.5f, 0.5f}), {0, 0.55f}, {0, -1}, true, 0, {0, 1}},
        SweepCase{"OverlappingMovingOut", Box({0, 0}, {0.5f, 0.5f}), {0, 0.55f}, {0, 1}, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SweepCircle, FastCircleCannotSkipAThinWall) {
  SweepShape wall = Box({0, 0}, {0.01f, 5});
  SweepHit hit;
  // The step is 100 long and the wall 0.02 thick, so testing end positions alone would miss it.
  // The centre must stop at -0.01 - 0.12 = -0.13.
  ASSERT_TRUE(SweepCircle(wall, {-3, 0.3f}, {100, 1}, 0.12f, 1, hit));
  Vec2 centre = Vec2{-3, 0.3f} + Vec2{100, 1} * hit.fraction;
  EXPECT_NEAR(centre.x, -0.13f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-6f);
}

TEST(DistanceToShape, InsideGivesTheShortestWayOut) {
  SweepShape box = Box({0, 0}, {1, 0.5f});
  // From inside, the top face is 0.2 away and the right face 0.8, so the top wins; the distance is
  // negative because the point is inside.
  ShapeDistance d = DistanceToShape(box, {0.2f, 0.3f});
  EXPECT_NEAR(d.distance, -0.2f, 1e-6f);
  EXPECT_NEAR(d.normal.y, 1, 1e-6f);
  EXPECT_NEAR(d.point.y, 0.5f, 1e-6f);

  // The nearest point is the corner (1, 0.5). The offset (0.3, 0.4) has length 0.5, which gives
  // the normal (0.6, 0.8).
  ShapeDistance corner = DistanceToShape(box, {1.3f, 0.9f});
  EXPECT_NEAR(corner.distance, 0.5f, 1e-6f);
  EXPECT_NEAR(corner.normal.x, 0.6f, 1e-6f);
  EXPECT_NEAR(corner.normal.y, 0.8f, 1e-6f);
}

TEST(ColliderGeometry, ScaleRotationAndOffsetPlaceTheShape) {
  ColliderDef def;
  def.halfExtents = {0.5f, 0.5f};
  def.offset = {1, 0};
  // Position, rotation in degrees and scale. The scale acts first and stretches the offset as
  // well, then comes the turn, and last the shift by 10.
  def.transform = {{10, 0}, 90, {2, 1}};
  ColliderGeometry g = BuildColliderGeometry(def);
  // Local box x in [0.5, 1.5] * 2 = [1, 3], y in [-0.5, 0.5]; turned 90 degrees: x in [-0.5, 0.5], y in [1, 3].
  EXPECT_NEAR(g.bounds.lowerBound.x, 9.5f, 1e-5f);
  EXPECT_NEAR(g.bounds.upperBound.x, 10.5f, 1e-5f);
  EXPECT_NEAR(g.bounds.lowerBound.y, 1, 1e-5f);
  EXPECT_NEAR(g.bounds.upperBound.y, 3, 1e-5f);
}

TEST(ColliderGeometry, CollapsedShapesComeBackEmpty) {
  ColliderDef box;
  // A zero scale on one axis leaves the box without area.
  box.transform.scale = {0, 1};
  EXPECT_TRUE(BuildColliderGeometry(box).IsEmpty());

  ColliderDef line;
  line.shape = ColliderShape::Polygon;
  // Three points on one line enclose no area.
  line.vertices = {{0, 0}, {1, 0}, {2, 0}};
  EXPECT_TRUE(BuildColliderGeometry(line).IsEmpty());

  ColliderDef tooMany;
  tooMany.shape = ColliderShape::Polygon;
  // Nine points 40 degrees apart form a proper convex polygon, but Box2D allows at most eight
  // vertices by default.
  for (int i = 0; i < 9; ++i) tooMany.vertices.push_back(Rotate({1, 0}, i * 40.0f));
  EXPECT_TRUE(BuildColliderGeometry(tooMany).IsEmpty());

  ColliderDef mirrored;
  mirrored.shape = ColliderShape::Polygon;
  mirrored.vertices = {{0, 0}, {1, 0}, {0, 1}};
  // Mirroring turns the counter-clockwise triangle clockwise. It must still come back with its
  // three corners, now reaching to x = -1, and not be mistaken for a collapsed shape.
  mirrored.transform.scale = {-1, 1};
  ColliderGeometry g = BuildColliderGeometry(mirrored);
  ASSERT_EQ(g.sweep.count, 3);
  EXPECT_NEAR(g.bounds.lowerBound.x, -1, 1e-6f);
}

}  // namespace
}  // namespace eng
