#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ScenePhysics.h"
#include "play/BallSystem.h"
#include "play/LayerManager.h"
#include "play/NewBall.h"
#include "play/Player.h"
#include "tests/support/PlayFixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

struct BallSystemTest : playtest::PlayFixture {};

// What a ball was before it became a record: an object under the launcher with a circle and a body.
eng::GameObject* ObjectBall(eng::GameObject* gun) {
  eng::GameObject* g = gun->AddChild("ObjectBall");
  g->SetLayer(game::LayerManager::Instance()->LayerBall);
  g->AddComponent<eng::CircleCollider2D>()->radius = game::BallSystem::CircleRadius();
  g->AddComponent<eng::Rigidbody2D>();
  return g;
}

}  // namespace

// A ball of the system flies, spins, bounces and is moved exactly (to the last bit) as a ball
// object under the same turned launcher did: the game's trajectories depend on those bits.
TEST_F(BallSystemTest, ABallFliesToTheLastBitAsABallObjectUnderItsLauncherDid) {
  struct Case {
    const char* name;
    float aimDegrees;
    Vec2 velocity;
    int moveAtFrame;   // the game moves both balls then (-1: never)
    int shrinkAtFrame; // both take the split ball's scale then (-1: never)
  };
  const std::vector<Case> cases = {
      {"straight up into the bricks", 90, {0, 8}, -1, -1},
      {"a slanted aim, bouncing off the walls", 37, {6.4f, 4.8f}, -1, -1},
      {"moved to the launcher line mid-flight", 120, {-5, 6.2f}, 40, -1},
      {"split to the smaller scale mid-flight", 64, {3.5f, 7.2f}, -1, 25},
  };
  StartGame();
  Settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->ReadyToShoot(c.aimDegrees);  // the launcher turns: every placement under it is rotated
    eng::GameObject* gun = player->mGun.Get();
    game::NewBall* ball = FlyingBall(c.velocity);
    eng::GameObject* twin = ObjectBall(gun);
    auto* body = twin->GetComponent<eng::Rigidbody2D>();
    body->SetVelocity(c.velocity);
    body->SetAngularVelocity(game::NewBall::kSpinDegreesPerSecond);
    eng::PhysicsWorld& world = eng::ScenePhysics::Of(*scene).world();
    int flown = 0;  // frames both flew, compared
    for (int frame = 0; frame < 120; ++frame) {
      if (frame == c.moveAtFrame) {
        const Vec3 p = ball->transform().position();
        ball->transform().SetPosition(Vec3{p.x, gun->transform().position().y, p.z});
        twin->transform().SetPosition(Vec3{twin->transform().position().x, gun->transform().position().y, 0});
      }
      if (frame == c.shrinkAtFrame) {
        ball->transform().SetLocalScale(game::NewBall::kFakerScale);
        twin->transform().SetLocalScale(game::NewBall::kFakerScale);
      }
      Frame();
      if (ball->isRecycled) break;  // landed: the shooter's rules take it from here
      SCOPED_TRACE("frame " + std::to_string(frame));
      const eng::BallId mine = ball->mRigibody->id(), theirs = body->id();
      ASSERT_EQ(world.GetBallPosition(mine), world.GetBallPosition(theirs));
      ASSERT_EQ(world.GetBallRadius(mine), world.GetBallRadius(theirs));
      ASSERT_EQ(world.GetBallAngle(mine), world.GetBallAngle(theirs));
      ASSERT_EQ(world.GetBallVelocity(mine), world.GetBallVelocity(theirs));
      ASSERT_EQ(ball->transform().position(), twin->transform().position());
      ++flown;
    }
    EXPECT_GT(flown, 20) << "the balls must fly long enough to bounce";
    scene->Destroy(twin);
    player->DestroyAllBalls();
    Frame();
  }
}
