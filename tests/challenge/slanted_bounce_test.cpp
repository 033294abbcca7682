#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "play/NewBall.h"
#include "play/WidgetPool.h"
#include "tests/support/ChallengeRun.h"
#include "tests/support/SaveSandbox.h"

namespace {

using eng::Vec2;

constexpr float kCanvas = eng::Canvas::kWorldUnitsPerCanvasUnit;

/// One triangle brick of each shape on the challenge field, and balls sent at its slanted face
/// through the real physics.
class SlantedFace : public ::testing::TestWithParam<std::tuple<int, float>> {
 protected:
  testsupport::SaveSandbox save;
  testsupport::ChallengeRun run;

  /// The brick of `shape` (1 to 4) alone on a one-floor level, its centre in world units and the
  /// outward normal of its slanted face.
  game::NewBrick* PlaceTriangle(int shape, Vec2& centre, Vec2& normal) {
    run.SetLevel({{0, 0, 0, 0, -shape, 0, 0, 0, 0}}, {{0, 0, 0, 0, 100000, 0, 0, 0, 0}});
    run.ShowGame();
    game::NewBrick* brick = run.BrickAt(0, 4);
    const Vec2 corner[5] = {{0, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    normal = Vec2{-corner[shape].x, -corner[shape].y} * (1 / std::sqrt(2.0f));
    eng::Vec3 p = brick->transform().position();
    centre = {p.x, p.y};
    return brick;
  }

  /// The triangle's corners in world units (the collider's points through the brick's transform).
  static std::vector<Vec2> WorldCorners(game::NewBrick* brick) {
    std::vector<Vec2> out;
    for (Vec2 local : brick->gameObject()->GetComponent<eng::PolygonCollider2D>()->points) {
      out.push_back(brick->transform().TransformPoint(local));
    }
    return out;
  }

  /// Signed distance from `p` to a convex polygon's outline: negative inside.
  static float SignedDistance(const std::vector<Vec2>& corners, Vec2 p) {
    float nearest = 1e9f;
    bool inside = true;
    float area = 0;
    for (size_t i = 0; i < corners.size(); ++i) area += eng::Cross(corners[i], corners[(i + 1) % corners.size()]);
    for (size_t i = 0; i < corners.size(); ++i) {
      const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
      const Vec2 ab = b - a;
      const float t = std::clamp(eng::Dot(p - a, ab) / eng::Dot(ab, ab), 0.0f, 1.0f);
      nearest = std::min(nearest, (p - (a + ab * t)).Length());
      if (eng::Cross(ab, p - a) * area < 0) inside = false;
    }
    return inside ? -nearest : nearest;
  }

  /// A ball of the challenge in flight from `from` (world) at `velocity` (world units a second).
  game::NewBall* Launch(Vec2 from, Vec2 velocity) {
    game::NewBall* ball = game::WidgetPool::Instance()->PopBall();
    ball->InitForNormal(run.player().mGun.Get(), {1, 1, 1}, velocity, nullptr);
    ball->SetType(game::kChallengeItemType);
    ball->transform().SetPosition(eng::Vec3{from.x, from.y, 0});
    ball->Shoot();
    return ball;
  }
};

TEST_P(SlantedFace, BallLeavesAlongTheExactReflection) {
  const auto [shape, degrees] = GetParam();
  Vec2 centre, n;
  PlaceTriangle(shape, centre, n);
  const float speed = 8;
  const Vec2 v = eng::Rotate(n * -speed, degrees);
  game::NewBall* ball = Launch(centre - v * (100 * kCanvas / speed), v);
  const Vec2 expected = v - n * (2 * eng::Dot(v, n));

  bool bounced = false;
  for (int frame = 0; frame < 60 && !bounced; ++frame) {
    run.Frame();
    const Vec2 now = ball->velocity();
    if ((now - v).Length() < 1e-4f) continue;
    bounced = true;
    EXPECT_NEAR(now.x, expected.x, 1e-3f * speed) << "shape " << shape << " at " << degrees;
    EXPECT_NEAR(now.y, expected.y, 1e-3f * speed) << "shape " << shape << " at " << degrees;
  }
  EXPECT_TRUE(bounced);
}

TEST_P(SlantedFace, FastBallNeverCrossesTheFace) {
  const auto [shape, degrees] = GetParam();
  Vec2 centre, n;
  game::NewBrick* brick = PlaceTriangle(shape, centre, n);
  const std::vector<Vec2> corners = WorldCorners(brick);
  const float speed = 60;  // more than a brick's width per physics step
  const Vec2 v = eng::Rotate(n * -speed, degrees);
  game::NewBall* ball = Launch(centre - v * (100 * kCanvas / speed), v);
  const float radius = game::kBallRadiusCanvas * kCanvas;
  for (int frame = 0; frame < 20; ++frame) {
    run.Frame();
    eng::Vec3 p = ball->transform().position();
    // The ball's centre never comes nearer to the triangle than its radius.
    EXPECT_GE(SignedDistance(corners, {p.x, p.y}), radius - 1e-3f) << "frame " << frame;
  }
  EXPECT_LT(brick->mRank, 100000);  // it did meet the brick
}

INSTANTIATE_TEST_SUITE_P(ShapesAndAngles, SlantedFace,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4), ::testing::Values(0.0f, 25.0f, -40.0f)));

}  // namespace
