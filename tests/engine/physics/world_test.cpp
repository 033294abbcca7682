/*
 * Drives a PhysicsWorld in fixed steps of kDt and compares the resulting positions, velocities and
 * contact events with values worked out by hand. PhysicsField builds a walled field before each
 * test; a test then adds bricks, triggers and balls through its helpers, steps the world and reads
 * the events back. User data numbers tie an event to the body that caused it, so they must stay
 * distinct within a test. The last part runs a scripted scene without the fixture and reduces the
 * final ball state to one hash, so that a change in a single bit shows.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstring>
#include <random>

#include "engine/physics/BallSweep.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

// At this step a ball at speed 8 moves 0.16 units and one at speed 100 moves 2 units. The step
// counts and expected positions below are worked out from it.
constexpr float kDt = 0.02f;
constexpr float kBallRadius = 0.12f;
constexpr Vec2 kDeadlineHalf{3.4f, 0.1f};  // clear of the side walls
constexpr int kWallLayer = 5, kBallLayer = 8, kBrickLayer = 9, kItemLayer = 10, kFallingLayer = 12;

// A closed field x in [-3.5, 3.5], y in [0, 12], with walls 0.5 thick.
class PhysicsField : public ::testing::Test {
 protected:
  static constexpr float kHalfWidth = 3.5f, kHeight = 12;

  // The centres are set back by half the wall thickness so that the inner faces lie on the field
  // limits: the left wall at -3.75 with half width 0.25 has its face at -3.5. The walls overlap at
  // the corners, leaving no gap there. Tests name the walls by user data 101 to 104.
  void SetUp() override {
    left = Wall({-kHalfWidth - 0.25f, kHeight / 2}, {0.25f, kHeight / 2 + 0.5f}, 101);
    right = Wall({kHalfWidth + 0.25f, kHeight / 2}, {0.25f, kHeight / 2 + 0.5f}, 102);
    top = Wall({0, kHeight + 0.25f}, {kHalfWidth + 0.5f, 0.25f}, 103);
    bottom = Wall({0, -0.25f}, {kHalfWidth + 0.5f, 0.25f}, 104);
  }

  static ColliderDef BoxDef(Vec2 centre, Vec2 half, int layer, uint64_t userData, bool trigger = false) {
    ColliderDef def;
    def.halfExtents = half;
    def.transform.position = centre;
    def.layer = layer;
    def.isTrigger = trigger;
    def.userData = userData;
    return def;
  }

  ColliderId Wall(Vec2 centre, Vec2 half, uint64_t userData) {
    return world.CreateCollider(BoxDef(centre, half, kWallLayer, userData));
  }

  // The size is the full side length. The default of 0.9 gives a half side of 0.45, so a brick at
  // y = 5 spans 4.55 to 5.45; many expected values below rest on this.
  ColliderId Brick(Vec2 centre, uint64_t userData, float size = 0.9f) {
    return world.CreateCollider(BoxDef(centre, {size / 2, size / 2}, kBrickLayer, userData));
  }

  ColliderId Trigger(Vec2 centre, Vec2 half, int layer, uint64_t userData) {
    return world.CreateCollider(BoxDef(centre, half, layer, userData, true));
  }

  BallId Ball(Vec2 position, Vec2 velocity, uint64_t userData = 1) {
    BallDef def;
    def.radius = kBallRadius;
    def.position = position;
    def.velocity = velocity;
    def.layer = kBallLayer;
    def.userData = userData;
    return world.CreateBall(def);
  }

  // Events are copied out after every step because the world's list covers the latest step alone;
  // reading it once after the loop would lose the earlier contacts.
  std::vector<ContactEvent> StepCollecting(int steps) {
    std::vector<ContactEvent> all;
    for (int i = 0; i < steps; ++i) {
      world.Step(kDt);
      all.insert(all.end(), world.Events().begin(), world.Events().end());
    }
    return all;
  }

  // Matches the B side alone, which is the collider's side when a ball is involved. Each
  // comparison adds 0 or 1 to the sum.
  static int Count(const std::vector<ContactEvent>& events, ContactKind kind, uint64_t userDataB) {
    int n = 0;
    for (const ContactEvent& e : events) n += e.kind == kind && e.userDataB == userDataB;
    return n;
  }

  // Tests the ball's centre, so the limits are drawn in by the radius: x may reach 3.5 - 0.12 =
  // 3.38, plus a slack of 0.001 for rounding and contact tolerance.
  bool InsideField(Vec2 p) const {
    const float slack = 1e-3f;
    return p.x >= -kHalfWidth + kBallRadius - slack && p.x <= kHalfWidth - kBallRadius + slack &&
           p.y >= kBallRadius - slack && p.y <= kHeight - kBallRadius + slack;
  }

  PhysicsWorld world;
  ColliderId left, right, top, bottom;
};

// ---- Bounces ----

class WallBounceAngles : public PhysicsField, public ::testing::WithParamInterface<float> {};

// The ball starts 0.18 short of contact, since its centre meets the wall at x = 3.38. Even at 80
// degrees its x speed of about 1.39 covers 0.28 in the 0.2 seconds simulated, and at 0 degrees the
// rebound is far too short to reach another wall.
TEST_P(WallBounceAngles, AngleInEqualsAngleOutAndSpeedIsKept) {
  const float degrees = GetParam();  // angle between the path and the right wall's normal
  const float speed = 8;
  Vec2 v = Rotate({speed, 0}, degrees);
  BallId ball = Ball({3.2f, 6}, v);
  std::vector<ContactEvent> events = StepCollecting(10);  // 1.6 units: reaches the wall once

  ASSERT_EQ(Count(events, ContactKind::Collision, 102), 1);
  // The ASSERT above ends the test if there was no hit, so front() is not called on an empty list.
  const ContactEvent& hit = events.front();
  EXPECT_EQ(hit.ball, ball);
  EXPECT_EQ(hit.colliderB, right);
  EXPECT_EQ(hit.userDataA, 1u);
  EXPECT_EQ(hit.layerA, kBallLayer);
  EXPECT_EQ(hit.layerB, kWallLayer);
  EXPECT_NEAR(hit.normal.x, -1, 1e-6f);
  EXPECT_NEAR(hit.point.x, kHalfWidth, 1e-3f);
  EXPECT_NEAR(hit.ballVelocity.x, -v.x, 1e-4f);
  EXPECT_NEAR(hit.ballVelocity.y, v.y, 1e-4f);

  Vec2 after = world.GetBallVelocity(ball);
  EXPECT_FLOAT_EQ(after.Length(), speed);
  // Negating x undoes the mirroring by the wall, so the angle can be compared directly: 30 degrees
  // goes in as (6.93, 4), comes out as (-6.93, 4), and atan2(4, 6.93) gives 30 again.
  EXPECT_NEAR(std::atan2(after.y, -after.x) * kRadToDeg, degrees, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Degrees, WallBounceAngles, ::testing::Values(0.0f, 10.0f, 30.0f, 45.0f, 60.0f, 80.0f, -45.0f));

TEST_F(PhysicsField, BallInACornerComesStraightBack) {
  // The centre can go as far as (3.38, 11.88), which is 0.88 away on both axes, so the ball meets
  // both walls at the same moment. Each must report its own contact and flip its own velocity
  // component.
  BallId ball = Ball({2.5f, 11}, Vec2{1, 1}.Normalized() * 8);
  std::vector<ContactEvent> events = StepCollecting(20);
  EXPECT_EQ(Count(events, ContactKind::Collision, 102), 1);
  EXPECT_EQ(Count(events, ContactKind::Collision, 103), 1);
  Vec2 v = world.GetBallVelocity(ball);
  EXPECT_NEAR(v.x, -8 * 0.70710678f, 1e-3f);
  EXPECT_NEAR(v.y, -8 * 0.70710678f, 1e-3f);
}

TEST_F(PhysicsField, BallOnARotatedBoxTurnsByTheFaceNormal) {
  ColliderDef def;
  def.halfExtents = {0.5f, 0.5f};
  // The scale stretches the half extents to 0.5 by 1.5 before the turn, and the long face then has
  // the normal (0.707, 0.707). Reflecting (0, -8) about it gives (8, 0), the velocity expected
  // below.
  def.transform = {{0, 4}, 45, {1, 3}};  // a long box leaning 45 degrees, falling ball meets its face
  (void)world.CreateCollider(def);
  BallId ball = Ball({0.3f, 8}, {0, -8});
  std::vector<ContactEvent> events = StepCollecting(25);
  ASSERT_FALSE(events.empty());
  EXPECT_NEAR(events[0].normal.x, 0.70710678f, 1e-4f);
  EXPECT_NEAR(events[0].normal.y, 0.70710678f, 1e-4f);
  EXPECT_NEAR(events[0].ballVelocity.x, 8, 1e-3f);
  EXPECT_NEAR(events[0].ballVelocity.y, 0, 1e-3f);
  EXPECT_FLOAT_EQ(world.GetBallVelocity(ball).Length(), 8);
}

TEST_F(PhysicsField, SpeedStaysExactAfterThousandsOfBounces) {
  std::vector<BallId> balls;
  for (int i = 0; i < 20; ++i) balls.push_back(Ball({-3 + 0.3f * i, 1 + 0.5f * i}, Rotate({8, 0}, 17.0f + 13 * i)));
  // 5000 steps at speed 8 make 800 units of path per ball, so even a tiny gain or loss at each
  // bounce would add up beyond the tolerance of one part in a million.
  for (int i = 0; i < 5000; ++i) world.Step(kDt);
  for (BallId b : balls) EXPECT_NEAR(world.GetBallVelocity(b).Length(), 8, 8e-6f);
}

TEST_F(PhysicsField, BallSlidingAlongAWallDoesNotReportContacts) {
  // The ball starts 0.0001 clear of the bottom and moves parallel to it. It does reach the right
  // wall within the 40 steps, which is why the check counts contacts with the bottom alone.
  Ball({0, kBallRadius + 1e-4f}, {8, 0});
  std::vector<ContactEvent> events = StepCollecting(40);
  EXPECT_EQ(Count(events, ContactKind::Collision, 104), 0);
}

TEST_F(PhysicsField, VelocitySetAfterAStepIsUsedByTheNextStep) {
  BallId ball = Ball({3, 6}, {7.99f, 0.3f});
  bool adjusted = false;
  for (int i = 0; i < 10 && !adjusted; ++i) {
    world.Step(kDt);
    for (const ContactEvent& e : world.Events()) {
      if (e.kind != ContactKind::Collision || e.layerB != kWallLayer) continue;
      EXPECT_NEAR(e.ballVelocity.x, -7.99f, 1e-4f);
      // Keeps the bounced x speed and replaces only y, as game code reacting to an event would.
      // The next step must use this velocity for its whole length, moving the ball by -0.1598 in x
      // and 0.01 in y.
      world.SetBallVelocity(e.ball, {e.ballVelocity.x, 0.5f});
      adjusted = true;
    }
  }
  ASSERT_TRUE(adjusted);
  Vec2 before = world.GetBallPosition(ball);
  world.Step(kDt);
  Vec2 moved = world.GetBallPosition(ball) - before;
  EXPECT_NEAR(moved.x, -7.99f * kDt, 1e-5f);
  EXPECT_NEAR(moved.y, 0.5f * kDt, 1e-5f);
  EXPECT_FLOAT_EQ(world.GetBallVelocity(ball).Length(), Vec2(7.99f, 0.5f).Length());
}

// ---- Never tunnel ----

TEST_F(PhysicsField, FastBallNeverLeavesTheFieldOrCrossesAThinWall) {
  ColliderDef thin;
  thin.shape = ColliderShape::Edge;
  thin.edgeStart = {-3.5f, 6};
  thin.edgeEnd = {3.5f, 6};
  (void)world.CreateCollider(thin);
  std::vector<BallId> balls;
  // At speed 100 a ball covers 2 units per step, more than 16 times its radius, so a check of the
  // end positions alone could skip the edge, which has no thickness. All balls start below it and
  // must stay there.
  for (int i = 0; i < 16; ++i) balls.push_back(Ball({-3 + 0.4f * i, 3}, Rotate({100, 0}, 7.0f + 23 * i)));
  for (int step = 0; step < 2000; ++step) {
    world.Step(kDt);
    for (BallId b : balls) {
      Vec2 p = world.GetBallPosition(b);
      ASSERT_TRUE(InsideField(p)) << "step " << step << " at " << p.x << "," << p.y;
      ASSERT_LT(p.y, 6 - kBallRadius + 1e-3f) << "crossed the edge at step " << step;
    }
  }
}

struct DenseFieldCase {
  float speed;
  int steps;
};
// Readable names in the test list: the case, not its bytes.
void PrintTo(const DenseFieldCase& c, std::ostream* out) { *out << "speed " << c.speed << ", " << c.steps << " steps"; }

class DenseField : public PhysicsField, public ::testing::WithParamInterface<DenseFieldCase> {};

TEST_P(DenseField, BallsStayInsideTheFieldAndOutsideBricks) {
  std::vector<SweepShape> bricks;
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 7; ++col) {
      // Bricks of 0.9 on a grid of 1.0 leave gaps of 0.1, and 0.05 beside the walls, all too
      // narrow for a ball 0.24 across. Balls launched at y = 1 are therefore confined below the
      // lowest row, whose underside is at 2.05.
      Vec2 centre{-3 + col * 1.0f, 2.5f + row * 1.0f};
      Brick(centre, 1000 + row * 7 + col);
      // A copy of each brick's shape is kept outside the world, so the overlap check below does
      // not depend on the contacts the world reports.
      bricks.push_back(BuildColliderGeometry(BoxDef(centre, {0.45f, 0.45f}, kBrickLayer, 0)).sweep);
    }
  // The fixed seed makes a failure repeatable on the same build. The standard does not fix how the
  // distribution maps the generator's output, so starting values can differ between standard
  // libraries.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> angle(0, 360), x(-3.3f, 3.3f);
  std::vector<BallId> balls;
  for (int i = 0; i < 200; ++i) balls.push_back(Ball({x(rng), 1.0f}, Rotate({GetParam().speed, 0}, angle(rng))));

  for (int step = 0; step < GetParam().steps; ++step) {
    world.Step(kDt);
    for (BallId b : balls) {
      Vec2 p = world.GetBallPosition(b);
      ASSERT_TRUE(InsideField(p)) << "step " << step;
      for (const SweepShape& brick : bricks)
        ASSERT_FALSE(CircleOverlaps(brick, p, kBallRadius, 1e-3f)) << "inside a brick at step " << step;
    }
  }
  // The tolerance scales with the speed, because float rounding error grows with the size of the
  // value.
  for (BallId b : balls) EXPECT_NEAR(world.GetBallVelocity(b).Length(), GetParam().speed, GetParam().speed * 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DenseField,
                         ::testing::Values(DenseFieldCase{8, 3000}, DenseFieldCase{14.4f, 2000},
                                           DenseFieldCase{100, 1000}));

TEST_F(PhysicsField, BallSqueezedBetweenTwoBricksStaysBetweenThem) {
  // A channel 0.245 wide for a ball 0.24 across: it rattles from side to side many times per step.
  std::vector<SweepShape> sides;
  // The box centres at ±0.6225 put the inner faces at ±0.1225, given a default half width of 0.5.
  // A ball of radius 0.12 then has 0.0025 of play on each side.
  for (float x : {-0.5f - 0.1225f, 0.5f + 0.1225f}) {
    ColliderDef def;
    def.transform.position = {x, 6};
    (void)world.CreateCollider(def);
    sides.push_back(BuildColliderGeometry(def).sweep);
  }
  // Two degrees off the horizontal sends nearly all the speed sideways. One step's 2 units of path
  // equal about 400 crossings of the 0.005 of play, while the climb per step is only about 0.07.
  BallId ball = Ball({0, 6}, Rotate({100, 0}, 2));
  for (int step = 0; step < 400; ++step) {
    world.Step(kDt);
    Vec2 p = world.GetBallPosition(ball);
    // The narrow limit on x holds only while the ball is level with the boxes, from y = 5.5 to
    // 6.5. Once out of the channel it may be anywhere in the field outside the boxes.
    if (std::fabs(p.x) < 0.2f && std::fabs(p.y - 6) < 0.5f) {
      ASSERT_LE(std::fabs(p.x), 0.0025f + 1e-3f) << "step " << step;
    }
    for (const SweepShape& side : sides) ASSERT_FALSE(CircleOverlaps(side, p, kBallRadius, 1e-3f)) << "step " << step;
    ASSERT_TRUE(InsideField(p));
  }
  EXPECT_NEAR(world.GetBallVelocity(ball).Length(), 100, 1e-3f);
}

TEST_F(PhysicsField, ColliderMovedOntoABallPushesItOutTheShortestWay) {
  BallId ball = Ball({0, 3}, {});
  ColliderId brick = Brick({0, 5}, 7);
  world.Step(kDt);
  // The ball's centre at y = 3 is now inside the brick. Leaving downwards takes 0.27, sideways
  // 0.57 and upwards 0.87, so down to 2.73 is the shortest way, with x unchanged.
  world.SetColliderTransform(brick, {{0, 3.3f}, 0, {1, 1}});  // brick bottom at 2.85, ball top at 3.12
  world.Step(kDt);
  EXPECT_NEAR(world.GetBallPosition(ball).y, 2.85f - kBallRadius, 1e-3f);
  EXPECT_NEAR(world.GetBallPosition(ball).x, 0, 1e-6f);
}

TEST_F(PhysicsField, BallPlacedInsideABrickIsPushedOut) {
  ColliderId brick = Brick({0, 5}, 7);
  BallId ball = Ball({0, 1}, {0, 8});
  world.Step(kDt);
  // The way out through the top is 0.17 and through the nearer side 0.47, so the ball must leave
  // upwards. It also keeps moving up, hence a lower bound on y instead of an exact value.
  world.SetBallPosition(ball, {0.1f, 5.4f});
  world.Step(kDt);
  Vec2 p = world.GetBallPosition(ball);
  EXPECT_GE(p.y, 5.45f + kBallRadius - 1e-3f);
  (void)brick;
}

// ---- Triggers ----

TEST_F(PhysicsField, FastBallSweepingThroughATriggerReportsOnce) {
  ColliderId item = Trigger({0, 5}, {0.05f, 0.05f}, kItemLayer, 77);
  // The step ends fall at y = 2.5, 4.5, 6.5 and 8.5. The trigger spans 4.95 to 5.05 and the ball
  // does not touch it at any of them, so only a test along the path can find it.
  Ball({0, 0.5f}, {0, 100});  // 2 units per step: the trigger lies between two step ends
  std::vector<ContactEvent> events = StepCollecting(4);
  ASSERT_EQ(Count(events, ContactKind::Trigger, 77), 1);
  for (const ContactEvent& e : events) {
    if (e.kind == ContactKind::Trigger) {
      EXPECT_EQ(e.colliderB, item);
    }
  }
}

TEST_F(PhysicsField, BallStayingInATriggerReportsOnlyOnEntry) {
  Trigger({0, 5}, {3, 1}, kItemLayer, 77);
  BallId ball = Ball({0, 2}, {0, 8});
  // The ball climbs 3.2 units to y = 5.2, inside the trigger's span of 4 to 6. It is then stopped
  // there, so the next ten steps check that staying inside gives no new event.
  std::vector<ContactEvent> events = StepCollecting(20);  // into the trigger, still inside at the end
  EXPECT_EQ(Count(events, ContactKind::Trigger, 77), 1);
  world.SetBallVelocity(ball, {});
  events = StepCollecting(10);
  EXPECT_EQ(Count(events, ContactKind::Trigger, 77), 0);
  // Out and back in again is a second entry.
  world.SetBallPosition(ball, {0, 1});
  // A step with the ball outside is needed here: it lets the world see that the ball has left
  // before it is put back.
  world.Step(kDt);
  world.SetBallPosition(ball, {0, 5});
  world.Step(kDt);
  EXPECT_EQ(Count(world.Events(), ContactKind::Trigger, 77), 1);
}

TEST_F(PhysicsField, BricksSlidingIntoTheDeadlineEachReportOnce) {
  // The half width of 3.4 reaches past the item at x = 3 as well as all three bricks, so every
  // body that slides down must meet the deadline.
  ColliderId deadline = Trigger({0, 1}, kDeadlineHalf, 0, 500);
  std::vector<ColliderId> bricks;
  for (int col = 0; col < 3; ++col) bricks.push_back(Brick({-2.0f + 2 * col, 2}, 10 + col));
  ColliderId item = Trigger({3, 2}, {0.2f, 0.2f}, kItemLayer, 20);
  // The first step shows that nothing overlaps at the start, so the events gathered later come
  // from the slide.
  world.Step(kDt);
  ASSERT_TRUE(world.Events().empty());

  int stepWithEvents = -1;
  std::vector<ContactEvent> seen;
  for (int step = 0; step < 50; ++step) {  // slide down 1 unit in 50 steps, as a tween would
    float y = 2 - (step + 1) * 0.02f;
    for (ColliderId b : bricks) {
      PhysicsTransform t = world.GetColliderTransform(b);
      t.position.y = y;
      world.SetColliderTransform(b, t);
    }
    world.SetColliderTransform(item, {{3, y}, 0, {1, 1}});
    world.Step(kDt);
    for (const ContactEvent& e : world.Events()) {
      // The value -1 marks that no brick has been reported yet, which keeps the first step and
      // ignores later ones.
      if (e.colliderB == deadline && e.userDataA >= 10 && e.userDataA < 13 && stepWithEvents < 0) stepWithEvents = step;
      seen.push_back(e);
    }
  }
  int brickEvents = 0, itemEvents = 0;
  for (const ContactEvent& e : seen) {
    EXPECT_EQ(e.kind, ContactKind::Trigger);
    // A contact between two colliders involves no ball, so its ball id must be null. Code that
    // handles events has to check this before using the id.
    EXPECT_TRUE(e.ball.IsNull());
    if (e.userDataB == 500 && e.userDataA >= 10 && e.userDataA < 13) ++brickEvents;
    // A brick is expected on the A side with the trigger on B, but the item and the deadline are
    // both triggers, so either order is accepted. The pair must still be reported once, not once
    // from each side.
    if ((e.userDataA == 20 && e.userDataB == 500) || (e.userDataA == 500 && e.userDataB == 20)) ++itemEvents;
  }
  EXPECT_EQ(brickEvents, 3);
  EXPECT_EQ(itemEvents, 1);
  // Brick bottom (y - 0.45) meets the deadline top (1.1) when y < 1.55: the 23rd step.
  EXPECT_EQ(stepWithEvents, 22);
}

TEST_F(PhysicsField, DisabledOrDestroyedCollidersGiveNoTriggerEvents) {
  Trigger({0, 1}, kDeadlineHalf, 0, 500);
  ColliderId a = Brick({0, 3}, 1);
  ColliderId b = Brick({2, 3}, 2);
  world.SetColliderEnabled(a, false);
  // A disabled collider can still be moved, but it must give no event, so the single event
  // expected after the step belongs to the other brick.
  world.SetColliderTransform(a, {{0, 1}, 0, {1, 1}});
  world.SetColliderTransform(b, {{2, 1}, 0, {1, 1}});
  world.Step(kDt);
  ASSERT_EQ(world.Events().size(), 1u);
  EXPECT_EQ(world.Events()[0].userDataA, 2u);

  // Leaving and re-entering is a new begin; a destroyed collider's pair is forgotten.
  world.DestroyCollider(b);
  // The new brick stands exactly where the destroyed one was. If the old pair were carried over to
  // it, the overlap would look like a continuing one and no event would come.
  ColliderId c = Brick({2, 1}, 3);
  world.Step(kDt);
  ASSERT_EQ(world.Events().size(), 1u);
  EXPECT_EQ(world.Events()[0].userDataA, 3u);
  // Enabling the brick where it already overlaps the deadline counts as an entry, although nothing
  // moved in this step. The brick created above stays inside and must not report again.
  world.SetColliderEnabled(a, true);
  world.Step(kDt);
  ASSERT_EQ(world.Events().size(), 1u);
  EXPECT_EQ(world.Events()[0].userDataA, 1u);
  (void)c;
}

TEST_F(PhysicsField, BallDisabledWhileInATriggerMeetsItAgainWhenEnabled) {
  Trigger({0, 5}, {1, 1}, kItemLayer, 77);
  BallId ball = Ball({0, 5}, {});
  world.Step(kDt);
  EXPECT_EQ(Count(world.Events(), ContactKind::Trigger, 77), 1);
  world.SetBallEnabled(ball, false);
  // The step while disabled gives no events and must also end the pair, or the ball, which has not
  // moved, would seem to have been inside all along once it is enabled.
  world.Step(kDt);
  EXPECT_TRUE(world.Events().empty());
  world.SetBallEnabled(ball, true);
  world.Step(kDt);
  EXPECT_EQ(Count(world.Events(), ContactKind::Trigger, 77), 1);
}

// ---- Layers ----

TEST_F(PhysicsField, LayerMatrixDecidesWhatABallMeets) {
  world.SetLayerCollision(kFallingLayer, kBrickLayer, false);
  world.SetLayerCollision(kFallingLayer, kItemLayer, false);
  // The layers are passed in the opposite order to the call that set them: the matrix must be
  // symmetric.
  EXPECT_FALSE(world.LayersCollide(kBrickLayer, kFallingLayer));
  EXPECT_TRUE(world.LayersCollide(kFallingLayer, kWallLayer));
  Brick({0, 3}, 7);
  Trigger({0, 5}, {1, 0.2f}, kItemLayer, 77);
  BallId ball = Ball({0, 8}, {0, -8});
  world.SetBallLayer(ball, kFallingLayer);
  // The 60 steps make 9.6 units of path: 7.88 down to the bottom, then 1.72 back up. The ball ends
  // below the brick's underside at 2.55, with a single bottom contact.
  std::vector<ContactEvent> events = StepCollecting(60);
  EXPECT_EQ(Count(events, ContactKind::Collision, 7), 0);
  EXPECT_EQ(Count(events, ContactKind::Trigger, 77), 0);
  EXPECT_EQ(Count(events, ContactKind::Collision, 104), 1);  // still lands on the bottom border

  world.SetBallLayer(ball, kBallLayer);
  world.SetBallPosition(ball, {0, 1});
  world.SetBallVelocity(ball, {0, 8});
  // Back on its own layer, the ball meets the brick at y = 2.43. The 4.8 units of path are enough
  // to return to the bottom but not to reach the brick a second time.
  events = StepCollecting(30);
  EXPECT_EQ(Count(events, ContactKind::Collision, 7), 1);
}

// ---- Queries ----

TEST_F(PhysicsField, RayCastFindsTheClosestSolidCollider) {
  Brick({0, 5}, 7);
  Brick({0, 8}, 8);
  Trigger({0, 3}, {1, 0.2f}, kItemLayer, 77);

  // The trigger at y = 3 is nearer but is skipped by default. The first solid face is the brick's
  // underside at 4.55, which is 3.55 from the start; the fraction is that distance over the full
  // cast length of 20.
  std::optional<CastHit> hit = world.RayCast({0, 1}, {0, 1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userData, 7u);
  EXPECT_EQ(hit->layer, kBrickLayer);
  EXPECT_NEAR(hit->point.y, 4.55f, 1e-5f);
  EXPECT_NEAR(hit->distance, 3.55f, 1e-5f);
  EXPECT_NEAR(hit->fraction, 3.55f / 20, 1e-6f);
  EXPECT_NEAR(hit->normal.y, -1, 1e-6f);

  std::optional<CastHit> withTriggers = world.RayCast({0, 1}, {0, 1}, 20, kAllLayers, true);
  ASSERT_TRUE(withTriggers);
  EXPECT_EQ(withTriggers->userData, 77u);
  EXPECT_TRUE(withTriggers->isTrigger);

  // A layer mask has one bit per layer, so this ray ignores both bricks and reaches the top wall.
  std::optional<CastHit> wallsOnly = world.RayCast({0, 1}, {0, 1}, 20, 1u << kWallLayer);
  ASSERT_TRUE(wallsOnly);
  EXPECT_EQ(wallsOnly->userData, 103u);

  // A length of 3 ends at y = 4, short of the brick. A direction of zero length, as in the next
  // check, must give no hit rather than a result built from a division by zero.
  EXPECT_FALSE(world.RayCast({0, 1}, {0, 1}, 3));
  EXPECT_FALSE(world.RayCast({0, 1}, {0, 0}, 10));
}

TEST_F(PhysicsField, CircleCastShowsWhereABallWillHit) {
  Brick({1, 6}, 7);
  Vec2 dir = Vec2{1, 5}.Normalized();
  std::optional<CastHit> hit = world.CircleCast({0, 1}, kBallRadius, dir, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userData, 7u);
  // The reported centre is the circle's centre at the moment of contact, one radius below the
  // brick's face. It gets there at x = 0.886, within the brick's span of 0.55 to 1.45, so it meets
  // the flat underside and not a corner.
  EXPECT_NEAR(hit->centre.y, 5.55f - kBallRadius, 1e-4f);
  EXPECT_NEAR(hit->normal.y, -1, 1e-6f);

  // The cast agrees with the flight of a real ball.
  BallId ball = Ball({0, 1}, dir * 8);
  std::optional<ContactEvent> first;
  for (int i = 0; i < 100 && !first; ++i) {
    world.Step(kDt);
    for (const ContactEvent& e : world.Events())
      if (!first && e.kind == ContactKind::Collision) first = e;
  }
  ASSERT_TRUE(first);
  EXPECT_EQ(first->userDataB, 7u);
  EXPECT_NEAR(first->point.x, hit->point.x, 1e-4f);
  EXPECT_NEAR(first->point.y, hit->point.y, 1e-4f);
  (void)ball;
}

TEST_F(PhysicsField, OverlapCircleListsTouchedColliders) {
  Brick({0, 5}, 7);
  Brick({1, 5}, 8);
  Trigger({0.5f, 5}, {0.05f, 0.05f}, kItemLayer, 77);
  // The bricks end at x = 0.45 and 0.55, so a radius of 0.1 touches both while 0.01 fits in the
  // gap. Unlike RayCast, this query includes triggers by default. The comparison also fixes the
  // order of the result.
  EXPECT_EQ(world.OverlapCircle({0.5f, 5}, 0.1f), (std::vector<uint64_t>{7, 8, 77}));
  EXPECT_EQ(world.OverlapCircle({0.5f, 5}, 0.1f, kAllLayers, false), (std::vector<uint64_t>{7, 8}));
  EXPECT_EQ(world.OverlapCircle({0.5f, 5}, 0.1f, 1u << kItemLayer), (std::vector<uint64_t>{77}));
  EXPECT_TRUE(world.OverlapCircle({0.5f, 5}, 0.01f, 1u << kBrickLayer).empty());
}

// ---- Handles and state ----

TEST_F(PhysicsField, StaleIdsAreIgnored) {
  BallId old = Ball({0, 5}, {0, 8}, 42);
  ColliderId oldBrick = Brick({0, 9}, 9);
  world.DestroyBall(old);
  world.DestroyCollider(oldBrick);
  BallId fresh = Ball({1, 5}, {0, 8}, 43);
  ColliderId freshBrick = Brick({2, 9}, 10);
  // The new ball takes over the freed slot, so the index alone cannot tell the two ids apart. This
  // makes the stale calls below a real test: they must not reach the ball now in that slot.
  EXPECT_EQ(fresh.index, old.index);
  EXPECT_FALSE(world.IsValid(old));
  EXPECT_FALSE(world.IsValid(oldBrick));
  EXPECT_TRUE(world.IsValid(freshBrick));

  world.SetBallPosition(old, {-3, -3});
  world.SetBallVelocity(old, {});
  world.DestroyBall(old);
  world.SetColliderTransform(oldBrick, {{-2, 2}, 0, {1, 1}});
  world.DestroyCollider(oldBrick);
  EXPECT_EQ(world.GetBallPosition(fresh), Vec2(1, 5));
  EXPECT_EQ(world.GetBallVelocity(fresh), Vec2(0, 8));
  EXPECT_EQ(world.GetBallUserData(old), 0u);
  EXPECT_EQ(world.GetColliderTransform(freshBrick).position, Vec2(2, 9));
  EXPECT_EQ(world.BallCount(), 1);
  // Four walls and the new brick; the repeated destroy calls must not lower the counts.
  EXPECT_EQ(world.ColliderCount(), 5);
  EXPECT_FALSE(world.IsValid(BallId{}));
}

TEST_F(PhysicsField, DisabledBallNeitherMovesNorCollides) {
  BallId ball = Ball({0, 0.5f}, {0, -8});
  world.SetBallEnabled(ball, false);
  // An enabled ball would reach the bottom in the third step, so ten steps would show both
  // movement and a contact.
  std::vector<ContactEvent> events = StepCollecting(10);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(world.GetBallPosition(ball), Vec2(0, 0.5f));
}

TEST_F(PhysicsField, SpinIsIntegratedIntoTheAngle) {
  BallId ball = Ball({0, 5}, {});
  world.SetBallAngularVelocity(ball, 360);
  for (int i = 0; i < 13; ++i) world.Step(kDt);
  // 13 steps of 0.02 seconds at 360 degrees per second make 93.6 degrees. Angles are read back
  // wrapped to a full turn, so -30 set below returns as 330.
  EXPECT_NEAR(world.GetBallAngle(ball), 93.6f, 1e-3f);
  world.SetBallAngle(ball, -30);
  EXPECT_NEAR(world.GetBallAngle(ball), 330, 1e-4f);
}

TEST_F(PhysicsField, CollapsedColliderTouchesNothing) {
  ColliderDef def;
  // A scale of zero leaves the collider without extent. Its id must stay valid so that it can be
  // scaled up again, as the end of the test does.
  def.transform = {{0, 5}, 0, {0, 0}};
  ColliderId gone = world.CreateCollider(def);
  EXPECT_TRUE(world.IsValid(gone));
  Ball({0, 3}, {0, 8});
  std::vector<ContactEvent> events = StepCollecting(20);
  for (const ContactEvent& e : events) EXPECT_NE(e.colliderB, gone);
  world.SetColliderTransform(gone, {{0, 5}, 0, {1, 1}});  // scaled back up: solid again
  EXPECT_EQ(world.OverlapCircle({0, 5}, 0.1f).size(), 1u);
}

// ---- Determinism ----

uint64_t HashScriptedVolley() {
  PhysicsWorld world;
  ColliderDef wall;
  wall.layer = kWallLayer;
  for (auto [centre, half] : {std::pair<Vec2, Vec2>{{-3.75f, 6}, {0.25f, 6.5f}},
                              {{3.75f, 6}, {0.25f, 6.5f}},
                              {{0, 12.25f}, {4, 0.25f}},
                              {{0, -0.25f}, {4, 0.25f}}}) {
    wall.halfExtents = half;
    wall.transform.position = centre;
    (void)world.CreateCollider(wall);
  }
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 7; ++col) {
      // Leaving out every third cell keeps 42 of the 63 bricks and opens pockets that balls can
      // enter, which gives more varied contacts than a full grid.
      if ((row * 7 + col) % 3 == 0) continue;
      ColliderDef brick;
      brick.halfExtents = {0.45f, 0.45f};
      brick.transform.position = {-3.0f + col, 3.0f + row};
      brick.layer = kBrickLayer;
      (void)world.CreateCollider(brick);
    }
  std::vector<BallId> balls;
  for (int step = 0; step < 1500; ++step) {
    if (step % 5 == 0 && balls.size() < 60) {
      BallDef def;
      def.position = {0, 0.2f};
      // The size is read before the new ball is added, so the first leaves at 30 degrees, the next
      // at 32 and the sixtieth at 148.
      def.velocity = Rotate({8, 0}, 30.0f + balls.size() * 2);
      def.angularVelocity = 360;
      balls.push_back(world.CreateBall(def));
    }
    world.Step(kDt);
  }
  uint64_t hash = 1469598103934665603ull;
  // Hashes the exact bits of the float, low byte first. The shifts work on the value and not on
  // memory, so the byte order of the machine does not matter. The result depends on the order of
  // the calls.
  auto mix = [&](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ull;
  };
  for (BallId b : balls) {
    mix(world.GetBallPosition(b).x);
    mix(world.GetBallPosition(b).y);
    mix(world.GetBallAngle(b));
  }
  return hash;
}

TEST(PhysicsDeterminism, ScriptedVolleyEndsInThePinnedState) {
  uint64_t first = HashScriptedVolley();
  // A second run in the same process must match, which catches state left over between worlds. The
  // pinned value then catches changes between builds: any change to the script, the order of
  // hashing or the rounding of the physics arithmetic alters it.
  EXPECT_EQ(first, HashScriptedVolley());
  EXPECT_EQ(first, 15283643331799076760ull);
}

}  // namespace
}  // namespace eng
