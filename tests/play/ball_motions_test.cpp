#include "play/BallMotions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "play/BallSystem.h"
#include "play/NewBall.h"
#include "play/Player.h"
#include "play/WidgetPool.h"
#include "tests/support/PlayFixture.h"

namespace {

using eng::Vec3;

struct BallMotionsTest : playtest::PlayFixture {
  /// A ball in use under the launcher, standing still at `x` on the launcher line.
  game::NewBall* StillBall(float x) {
    game::NewBall* ball = game::WidgetPool::Instance()->PopBall();
    ball->InitForNormal(player->mGun.Get(), {1, 1, 1}, {}, nullptr);
    const Vec3 gun = player->mGun->transform().position();
    ball->transform().SetPosition(Vec3{x, gun.y, gun.z});
    return ball;
  }
};

struct Told {
  game::NewBall* ball;
  game::NewBall* target;
  uint32_t serial;
};

// Writes down what its gathering slides told it (in a list that outlives it).
struct RecordingGatherer : game::BallGatherer {
  std::vector<Told>* told = nullptr;
  void OnBallGathered(game::NewBall& ball, game::NewBall& target, uint32_t serial) override {
    told->push_back({&ball, &target, serial});
  }
};

}  // namespace

// A gathering slide tells its own shooter, at its end, the target and serial it began with; a
// slide that outlives its shooter still takes its ball all the way and tells no one; a ball
// pooled mid-slide stops where it is and nothing is told.
TEST_F(BallMotionsTest, AGatheringTellsItsShooterWhatItBeganWithUnlessTheShooterOrTheBallIsGone) {
  enum class Midway { Nothing, ShooterDestroyed, BallPooled };
  struct Case {
    const char* name;
    Midway midway;
    bool arrives, told;
  };
  const Case cases[] = {
      {"nothing happens", Midway::Nothing, true, true},
      {"its shooter is destroyed", Midway::ShooterDestroyed, true, false},
      {"its ball is pooled", Midway::BallPooled, false, false},
  };
  StartGame();
  Settle();
  const float gunX = player->mGun->transform().position().x;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Told> toldShooter, toldOther;
    auto* shooter = scene->CreateObject("Shooter")->AddComponent<RecordingGatherer>();
    auto* other = scene->CreateObject("OtherShooter")->AddComponent<RecordingGatherer>();
    shooter->told = &toldShooter;
    other->told = &toldOther;
    game::NewBall* target = StillBall(gunX + 2);
    game::NewBall* ball = StillBall(gunX - 1);
    game::NewBall* others = StillBall(gunX - 2);
    ball->MoveX(gunX + 2, 0.5f, game::GatherOrder{shooter, target, 41});
    others->MoveX(gunX + 2, 0.5f, game::GatherOrder{other, target, 7});
    RunSeconds(0.25f);
    const float midX = ball->transform().position().x;
    EXPECT_GT(midX, gunX - 1);
    EXPECT_LT(midX, gunX + 2);
    if (c.midway == Midway::ShooterDestroyed) scene->Destroy(shooter->gameObject());
    if (c.midway == Midway::BallPooled) game::WidgetPool::Instance()->RecycleBall(ball);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(ball->transform().position().x, c.arrives ? gunX + 2 : midX);
    ASSERT_EQ(toldShooter.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(toldShooter[0].ball, ball);
      EXPECT_EQ(toldShooter[0].target, target);
      EXPECT_EQ(toldShooter[0].serial, 41u);
    }
    // The other shooter's slide is its own whatever happened to this one.
    ASSERT_EQ(toldOther.size(), 1u);
    EXPECT_EQ(toldOther[0].ball, others);
    EXPECT_EQ(toldOther[0].serial, 7u);
    EXPECT_FLOAT_EQ(others->transform().position().x, gunX + 2);
    for (game::NewBall* b : {ball, target, others}) game::WidgetPool::Instance()->RecycleBall(b);
  }
}

// A landed ball turns back to upright with the default ease over 0.3 s; a ball pooled while its
// motions run forgets them all.
TEST_F(BallMotionsTest, ALandedBallTurnsUprightAndAPooledOneForgetsItsMotions) {
  StartGame();
  Settle();
  game::NewBall* ball = StillBall(player->mGun->transform().position().x);
  ball->transform().SetLocalRotation(200);
  ball->CheckDead();
  EXPECT_EQ(ball->mRank, 0);
  RunSeconds(0.15f);
  const float turning = ball->transform().localRotation();
  EXPECT_GT(turning, 0);
  EXPECT_LT(turning, 200);
  RunSeconds(0.2f);
  EXPECT_EQ(ball->transform().localRotation(), 0);

  game::NewBall* pooled = StillBall(player->mGun->transform().position().x);
  pooled->transform().SetLocalRotation(90);
  const Vec3 at = pooled->transform().position();
  pooled->transform().SetPosition(Vec3{at.x, at.y + 3, at.z});
  const size_t before = eng::Tweens().ActiveCount();
  pooled->FallDown();
  pooled->MoveX(pooled->transform().position().x + 1, 0.5f, game::GatherOrder{player, ball, 0});
  EXPECT_EQ(eng::Tweens().ActiveCount(), before + 2);
  game::WidgetPool::Instance()->RecycleBall(pooled);
  EXPECT_EQ(eng::Tweens().ActiveCount(), before);
}

// A ball stops only its own motions, however the system's entries of motion ids were given back
// and handed out again between; making a ball ready again stops its fall and turn, not its slide.
TEST_F(BallMotionsTest, EachBallStopsOnlyItsOwnMotionsWhateverEntriesWereHandedOutBetween) {
  using Motion = game::BallMotions::Motion;
  StartGame();
  Settle();
  const float gunX = player->mGun->transform().position().x;
  game::NewBall* a = StillBall(gunX);
  game::NewBall* b = StillBall(gunX + 1);
  game::NewBall* c = StillBall(gunX + 2);
  game::BallMotions& motions = a->system().motions();
  eng::TweenManager& tweens = eng::Tweens();
  const uint32_t turnA = motions.Rotate(*a, 90, 0, 0.3f);
  motions.StopAll(*a);  // a's entry is free again
  EXPECT_FALSE(tweens.IsActive(turnA));
  const uint32_t turnB = motions.Rotate(*b, 90, 0, 0.3f);  // may take a's old entry
  const uint32_t turnC = motions.Rotate(*c, 60, 0, 0.3f);
  const uint32_t slideC = motions.Gather(*c, gunX + 2, gunX + 4, 0.5f, game::GatherOrder{player, b, 0});
  motions.Stop(*a, Motion::Rotation);
  motions.StopAll(*a);
  EXPECT_TRUE(tweens.IsActive(turnB));
  EXPECT_TRUE(tweens.IsActive(turnC));
  motions.Stop(*c, Motion::Rotation);
  EXPECT_FALSE(tweens.IsActive(turnC));
  EXPECT_TRUE(tweens.IsActive(slideC));
  const uint32_t turnA2 = motions.Rotate(*a, 30, 0, 0.3f);
  c->InitForNormal(player->mGun.Get(), {1, 1, 1}, {}, nullptr);  // stops c's fall and turn only
  EXPECT_TRUE(tweens.IsActive(slideC));
  EXPECT_TRUE(tweens.IsActive(turnB));
  EXPECT_TRUE(tweens.IsActive(turnA2));
  game::WidgetPool::Instance()->RecycleBall(b);
  EXPECT_FALSE(tweens.IsActive(turnB));
  EXPECT_TRUE(tweens.IsActive(turnA2));
  EXPECT_TRUE(tweens.IsActive(slideC));
  game::WidgetPool::Instance()->RecycleBall(c);
  EXPECT_FALSE(tweens.IsActive(slideC));
  RunSeconds(0.4f);
  EXPECT_EQ(a->transform().localRotation(), 0);
}
