#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ScenePhysics.h"
#include "engine/services/Log.h"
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

// A scene with nothing but a ball system (and the managers a ball asks for), and the log's lines.
struct BallsAlone : ::testing::Test {
  BallsAlone() {
    game::BallSystem::RegisterTemplate({0.5f, game::LayerManager::Instance()->LayerBall});
    sink = eng::Log::AddSink([this](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~BallsAlone() override {
    eng::Log::RemoveSink(sink);
    game::BallSystem::ClearTemplate();
  }
  game::NewBall* Ball(game::SharedCallback<game::NewBall*> landing) {
    game::NewBall* ball = system.Make();
    ball->InitForNormal(nullptr, {1, 1, 1}, {}, std::move(landing));
    return ball;
  }
  [[nodiscard]] int LinesWith(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  eng::Scene scene;
  game::BallSystem& system = game::BallSystem::On(*scene.CreateObject("Balls"));
  std::vector<std::string> lines;
  eng::Log::SinkToken sink = 0;
};

using Landings = std::vector<std::pair<char, game::NewBall*>>;

// A landing callback that notes which it is and the ball it was called for; it owns `token`.
game::SharedCallback<game::NewBall*> Noting(char name, Landings& calls, std::shared_ptr<int> token) {
  game::Callback<game::NewBall*> noting;
  noting += [name, &calls, token = std::move(token)](game::NewBall* ball) { calls.emplace_back(name, ball); };
  return noting;
}

}  // namespace

// Each ball calls the callback it was last given, with itself, whichever other balls share it;
// a callback lives as long as a ball holds it, and while it runs.
TEST_F(BallsAlone, EachBallLandsOnItsOwnCallbackWhichLivesWhileABallHoldsItOrItRuns) {
  Landings calls;
  std::weak_ptr<int> a, b;
  game::NewBall* balls[5] = {};
  {
    auto tokenA = std::make_shared<int>(1), tokenB = std::make_shared<int>(2);
    a = tokenA;
    b = tokenB;
    const game::SharedCallback<game::NewBall*> volleyA = Noting('a', calls, tokenA);
    const game::SharedCallback<game::NewBall*> volleyB = Noting('b', calls, tokenB);
    balls[0] = Ball(volleyA);
    balls[1] = Ball(volleyB);
    balls[2] = Ball(volleyA);
    balls[3] = Ball(nullptr);
    balls[4] = Ball(volleyA);
  }
  EXPECT_FALSE(a.expired()) << "the balls hold their callbacks";
  for (game::NewBall* ball : balls) ball->CheckDead();
  EXPECT_EQ(calls, (Landings{{'a', balls[0]}, {'b', balls[1]}, {'a', balls[2]}, {'a', balls[4]}}));

  // Given another callback, a ball lets go of its old one: the last to let go frees it.
  calls.clear();
  const game::SharedCallback<game::NewBall*> other = Noting('o', calls, nullptr);
  balls[0]->InitForNormal(nullptr, {1, 1, 1}, {}, other);
  balls[2]->InitForNormal(nullptr, {1, 1, 1}, {}, nullptr);
  EXPECT_FALSE(a.expired()) << "one ball still holds it";
  for (game::NewBall* ball : balls) ball->CheckDead();  // only the prepared again have a life to lose
  EXPECT_EQ(calls, (Landings{{'o', balls[0]}}));
  balls[4]->InitForNormal(nullptr, {1, 1, 1}, {}, other);
  EXPECT_TRUE(a.expired()) << "no ball holds it any more";
  EXPECT_FALSE(b.expired());

  // A callback that takes its only ball's hold away while it runs still runs to its end.
  auto token = std::make_shared<int>(7);
  const std::weak_ptr<int> last = token;
  int seen = 0;
  game::NewBall* ball = Ball([token, &seen](game::NewBall* landed) {
    landed->InitForNormal(nullptr, {1, 1, 1}, {}, nullptr);
    seen = *token;
  });
  token.reset();
  ball->CheckDead();
  EXPECT_EQ(seen, 7);
  EXPECT_TRUE(last.expired());
}

// Past the system's entries for distinct callbacks held at once, each ball keeps its own: every
// ball still lands on its own, with one warning line.
TEST_F(BallsAlone, BallsBeyondTheCallbackEntriesStillLandOnTheirOwnCallbacks) {
  constexpr int kBalls = 65540;  // more than the 65,534 entries
  std::vector<int> landedOn(kBalls, -1);
  std::vector<game::NewBall*> balls;
  for (int i = 0; i < kBalls; ++i)
    balls.push_back(Ball([i, &landedOn](game::NewBall*) { landedOn[static_cast<size_t>(i)] = i; }));
  EXPECT_EQ(LinesWith("distinct landing callbacks"), 1);
  for (game::NewBall* ball : balls) ball->CheckDead();
  int wrong = 0;
  for (int i = 0; i < kBalls; ++i) wrong += landedOn[static_cast<size_t>(i)] == i ? 0 : 1;
  EXPECT_EQ(wrong, 0);
  // Re-given one shared callback, balls kept either way land on it.
  Landings calls;
  const game::SharedCallback<game::NewBall*> shared = Noting('s', calls, nullptr);
  balls.back()->InitForNormal(nullptr, {1, 1, 1}, {}, shared);
  balls.front()->InitForNormal(nullptr, {1, 1, 1}, {}, shared);
  balls.back()->CheckDead();
  balls.front()->CheckDead();
  EXPECT_EQ(calls, (Landings{{'s', balls.back()}, {'s', balls.front()}}));
}

// A layer the physics has no place for is refused once, with a line, and the ball takes layer 0
// (what the world would have made of it), before every step after as well.
TEST_F(BallsAlone, ALayerOutOfRangeIsRefusedOnceAndTheBallTakesLayerZero) {
  game::NewBall* ball = Ball(nullptr);
  for (const int layer : {-1, 32, 200}) {
    SCOPED_TRACE(layer);
    lines.clear();
    ball->SetLayer(game::LayerManager::Instance()->LayerBall);
    ball->SetLayer(layer);
    EXPECT_EQ(ball->layer(), 0);
    for (int step = 0; step < 3; ++step) scene.FixedStep();
    EXPECT_EQ(system.world().GetBallLayer(ball->mRigibody->id()), 0);
    EXPECT_EQ(LinesWith("out of range"), 1) << "one line, not one a step";
  }
}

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
