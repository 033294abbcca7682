#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ScenePhysics.h"
#include "engine/tween/Tween.h"

using namespace eng;

namespace {
struct ContactLog : Component {
  std::vector<std::string> hits;
  void OnCollisionEnter2D(const Collision2D& c) override { hits.push_back("hit:" + c.gameObject->name()); }
  void OnTriggerEnter2D(Collider2D* other) override { hits.push_back("enter:" + other->gameObject()->name()); }
};

struct ScenePhysicsTest : ::testing::Test {
  Scene scene;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) { scene.Update(1.0f / 60); scene.EndFrame(); }
  }
  GameObject* Box(const char* name, Vec2 at, Vec2 size, int layer, bool trigger = false) {
    GameObject* g = scene.CreateObject(name);
    g->SetLayer(layer);
    g->transform().SetLocalPosition(at);
    auto* box = g->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    box->Rebuild();
    return g;
  }
  GameObject* Ball(Vec2 at, Vec2 velocity, int layer) {
    GameObject* g = scene.CreateObject("Ball");
    g->SetLayer(layer);
    g->transform().SetLocalPosition(at);
    g->AddComponent<CircleCollider2D>()->radius = 0.1f;
    auto* body = g->AddComponent<Rigidbody2D>();
    body->SetVelocity(velocity);
    return g;
  }
};
}  // namespace

TEST_F(ScenePhysicsTest, BallBouncesOffAWallAndBothObjectsHearIt) {
  GameObject* wall = Box("Wall", {2, 0}, {0.2f, 4}, 5);
  auto* wallLog = wall->AddComponent<ContactLog>();
  GameObject* ball = Ball({0, 0}, {8, 0}, 8);
  auto* ballLog = ball->AddComponent<ContactLog>();
  Frames(30);
  EXPECT_EQ(ballLog->hits, (std::vector<std::string>{"hit:Wall"}));
  EXPECT_EQ(wallLog->hits, (std::vector<std::string>{"hit:Ball"}));
  Vec2 v = ball->GetComponent<Rigidbody2D>()->velocity();
  EXPECT_FLOAT_EQ(v.x, -8);
  EXPECT_LT(ball->transform().position().x, 1.9f);
}

TEST_F(ScenePhysicsTest, ColliderSlidByATweenEntersAFixedTrigger) {
  GameObject* deadline = Box("Deadline", {0, -3}, {7, 0.5f}, 0, true);
  auto* log = deadline->AddComponent<ContactLog>();
  GameObject* brick = Box("Brick", {0, 0}, {0.9f, 0.9f}, 9);
  tween::LocalMoveY(brick, -2.5f, 0.5f);
  Frames(40);
  EXPECT_EQ(log->hits, (std::vector<std::string>{"enter:Brick"}));
}

TEST_F(ScenePhysicsTest, DisabledOrDestroyedCollidersStopCounting) {
  GameObject* wall = Box("Wall", {2, 0}, {0.2f, 4}, 5);
  wall->SetActive(false);
  GameObject* ball = Ball({0, 0}, {8, 0}, 8);
  Frames(30);
  EXPECT_GT(ball->transform().position().x, 2.5f) << "an inactive wall is not solid";
  scene.Destroy(ball);
  Frames(1);
  EXPECT_EQ(scene.physics().world().BallCount(), 0);
}

TEST_F(ScenePhysicsTest, RaycastNamesTheObjectHit) {
  Box("Brick", {0, 3}, {1, 1}, 9);
  auto hit = scene.physics().Raycast({0, 0}, {0, 1}, 10, LayerMask({9}));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject->name(), "Brick");
  EXPECT_NEAR(hit->point.y, 2.5f, 1e-4);
  EXPECT_FALSE(scene.physics().Raycast({0, 0}, {0, 1}, 10, LayerMask({5})).has_value());
}

// A pooled ball is woken where it lay, put back at the launcher and sent off: it must leave from
// the launcher even when that is exactly where it stood before it was pooled.
TEST_F(ScenePhysicsTest, ABallSentOffFromItsOldSpotLeavesFromThereNotFromWhereItWasWoken) {
  GameObject* ball = Ball({0, 0}, {0, 8}, 8);
  Frames(1);
  const Vec2 spot = ball->transform().position().xy();
  ball->SetActive(false);
  ball->transform().SetPosition(Vec2{-3, 2});
  ball->SetActive(true);   // woken in the pool
  ball->transform().SetPosition(spot);
  ball->SetActive(false);  // prepared, waiting for its turn
  ball->SetActive(true);   // fired
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 8});
  Frames(1);
  EXPECT_NEAR(ball->transform().position().x, spot.x, 1e-4);
  EXPECT_NEAR(ball->transform().position().y, spot.y + 8 * 0.02f, 0.2f);
}

// The scene pushes into the world only what changed; a change made any way must still arrive.
TEST_F(ScenePhysicsTest, AColliderMovedWithItsParentIsWhereTheBallMeetsIt) {
  GameObject* field = scene.CreateObject("Field");
  GameObject* wall = Box("Wall", {0, 3}, {4, 0.2f}, 5);
  wall->SetParent(field);
  Frames(2);
  field->transform().SetLocalPosition(Vec2{0, -1});  // the wall now stands at y = 2
  GameObject* ball = Ball({0, 0}, {0, 8}, 8);
  auto* log = wall->AddComponent<ContactLog>();
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    highest = std::max(highest, ball->transform().position().y);
  }
  ASSERT_EQ(log->hits.size(), 1u);
  EXPECT_LT(highest, 2 - 0.1f + 1e-3f);
  EXPECT_GT(highest, 2 - 0.1f - 0.2f);
}

TEST_F(ScenePhysicsTest, ABallShrunkOrMovedToAnotherLayerTakesItIntoTheWorld) {
  GameObject* ball = Ball({0, 0}, {0, 0}, 8);
  Frames(1);
  PhysicsWorld& world = ScenePhysics::Of(scene).world();
  const BallId id = ball->GetComponent<Rigidbody2D>()->id();
  EXPECT_NEAR(world.GetBallRadius(id), 0.1f, 1e-6);
  ball->transform().SetLocalScale(0.7f);
  ball->SetLayer(12);
  Frames(1);
  EXPECT_NEAR(world.GetBallRadius(id), 0.07f, 1e-6);
  EXPECT_EQ(world.GetBallLayer(id), 12);
  GameObject* holder = scene.CreateObject("Holder");
  holder->transform().SetLocalScale(2);
  ball->SetParent(holder);
  Frames(1);
  EXPECT_NEAR(world.GetBallRadius(id), 0.14f, 1e-6);
}

// Many walls and balls come and go in mixed orders: the ones left still move, bounce and hear
// their contacts as if the others had never been there, and a body put away stays where it was.
TEST_F(ScenePhysicsTest, WallsAndBallsThatComeAndGoLeaveTheOthersWorkingAsBefore) {
  enum class Leave { Destroyed, Deactivated, Disabled };
  struct Case {
    Leave how;
    bool backToFront;
  };
  for (Case c : {Case{Leave::Destroyed, false}, Case{Leave::Destroyed, true}, Case{Leave::Deactivated, false},
                 Case{Leave::Disabled, true}}) {
    SCOPED_TRACE(static_cast<int>(c.how) * 2 + c.backToFront);
    std::vector<GameObject*> walls, balls;
    std::vector<Handle<GameObject>> made;
    std::vector<ContactLog*> logs;
    constexpr int kLanes = 100;  // one wall and one ball a lane, 0.5 apart so lanes never meet
    for (int i = 0; i < kLanes; ++i) {
      const float y = 0.5f * static_cast<float>(i);
      walls.push_back(Box("Wall", {2, y}, {0.2f, 0.3f}, 5));
      balls.push_back(Ball({0, y}, {8, 0}, 8));
      logs.push_back(balls.back()->AddComponent<ContactLog>());
      made.insert(made.end(), {walls.back(), balls.back()});
    }
    auto leave = [&](GameObject* g, bool isBall) {
      if (c.how == Leave::Destroyed) scene.Destroy(g);
      else if (c.how == Leave::Deactivated) g->SetActive(false);
      else if (isBall) g->GetComponent<Rigidbody2D>()->SetEnabled(false);
      else g->GetComponent<BoxCollider2D>()->SetEnabled(false);
    };
    // Every lane but each seventh loses its wall; every lane but each third loses its ball.
    for (int k = 0; k < kLanes; ++k) {
      const int i = c.backToFront ? kLanes - 1 - k : k;
      if (i % 7 != 0) leave(walls[i], false);
      if (i % 3 != 0) leave(balls[i], true);
    }
    Frames(30);
    for (int i = 0; i < kLanes; ++i) {
      if (i % 3 != 0) {
        if (c.how != Leave::Destroyed) EXPECT_FLOAT_EQ(balls[i]->transform().position().x, 0) << i;
        continue;
      }
      const bool walled = i % 7 == 0;
      EXPECT_EQ(logs[i]->hits, walled ? std::vector<std::string>{"hit:Wall"} : std::vector<std::string>{}) << i;
      if (walled) EXPECT_LT(balls[i]->transform().position().x, 1.9f) << i;
      else EXPECT_GT(balls[i]->transform().position().x, 2.5f) << i;
    }
    for (auto& g : made)
      if (g) scene.Destroy(g.Get());
    Frames(1);
    EXPECT_EQ(scene.physics().world().BallCount(), 0);
  }
}

namespace {
// A ball system's log: its hooks around each step and its balls' own side of their collisions.
struct LoggingBalls : BallSystemHooks {
  std::vector<std::string>* log = nullptr;
  std::vector<uint32_t> live;
  PhysicsWorld* world = nullptr;
  BallId speedOnFirstStep;  // given its velocity just before the first step: it moves in that step
  void BeforeWorldStep() override {
    if (!speedOnFirstStep.IsNull()) world->SetBallVelocity(std::exchange(speedOnFirstStep, {}), {8, 0});
    log->push_back("before");
  }
  void AfterWorldStep() override { log->push_back("after"); }
  bool HasBall(uint32_t key) const override { return std::find(live.begin(), live.end(), key) != live.end(); }
  void OnBallCollision(uint32_t key, const Collision2D& c) override {
    log->push_back("ball " + std::to_string(key) + " hit:" + c.gameObject->name() + " layer " +
                   std::to_string(c.otherLayer));
  }
};

// What the objects a system ball meets hear of it.
struct SystemBallLog : Component {
  std::vector<std::string>* log = nullptr;
  void OnCollisionEnter2D(const Collision2D& c) override {
    log->push_back(name() + " hit by ball " + std::to_string(c.ball.key) + " layer " + std::to_string(c.otherLayer) +
                   (c.gameObject || c.collider ? " with an object" : ""));
  }
  void OnBallTriggerEnter2D(const SystemBall2D& b) override {
    log->push_back(name() + " entered by ball " + std::to_string(b.key) + " layer " + std::to_string(b.layer));
  }
  [[nodiscard]] std::string name() const { return gameObject()->name(); }
};
}  // namespace

// Balls without objects: the scene physics hands their contacts to their system (the ball's own side,
// before the object it met) and to the objects they meet; a gone ball's contacts are dropped.
TEST_F(ScenePhysicsTest, BallsOfABallSystemAreHeardByTheirSystemAndByWhatTheyMeet) {
  struct Case {
    const char* name;
    bool live;
    std::vector<std::string> contacts;
  };
  const std::vector<Case> cases = {
      {"a live ball", true,
       {"Gate entered by ball 7 layer 8", "ball 7 hit:Wall layer 5", "Wall hit by ball 7 layer 8"}},
      {"a gone ball", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    std::vector<std::string> log;
    auto box = [&](const char* name, float x, float width, int layer, bool trigger) {
      GameObject* g = s.CreateObject(name);
      g->SetLayer(layer);
      g->transform().SetLocalPosition(Vec2{x, 0});
      auto* collider = g->AddComponent<BoxCollider2D>();
      collider->size = {width, 4};
      collider->isTrigger = trigger;
      collider->Rebuild();
      g->AddComponent<SystemBallLog>()->log = &log;
    };
    box("Gate", 1, 0.6f, 6, true);
    box("Wall", 2, 0.2f, 5, false);
    ScenePhysics& physics = s.physics();
    LoggingBalls balls;
    balls.log = &log;
    balls.world = &physics.world();
    if (c.live) balls.live = {7};
    physics.SetBallSystem(&balls);
    BallDef def;
    def.radius = 0.1f;
    def.layer = 8;
    def.userData = PackSystemBallUserData(7);
    const BallId id = physics.world().CreateBall(def);
    balls.speedOnFirstStep = id;
    physics.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
    EXPECT_GT(physics.world().GetBallPosition(id).x, 0.1f) << "the velocity set before the step moved it";
    log.clear();
    for (int i = 0; i < 12; ++i) physics.Step(0.02f);  // through the gate to the wall, not back
    std::erase_if(log, [](const std::string& line) { return line == "before" || line == "after"; });
    EXPECT_EQ(log, c.contacts);
    physics.SetBallSystem(nullptr);
  }
}
