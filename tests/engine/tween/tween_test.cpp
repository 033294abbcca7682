#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

using namespace eng;

namespace {

struct TweenTest : ::testing::Test {
  Scene scene;
  void Frame() { scene.Update(1.0f / 60); scene.EndFrame(); }
};

}  // namespace

TEST_F(TweenTest, TweenMovesToTargetAndCallsBackOnce) {
  GameObject* g = scene.CreateObject("G");
  int done = 0;
  tween::LocalMoveY(g, -100, 0.5f, Ease::OutBack, [&] { ++done; });
  for (int i = 0; i < 29; ++i) Frame();
  EXPECT_EQ(done, 0);
  Frame();
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(g->transform().localPosition().y, -100);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TweenDiesWithItsTargetAndCanBeKilled) {
  GameObject* g = scene.CreateObject("G");
  int done = 0;
  TweenHandle t = tween::MoveX(g, 5, 0.2f, Ease::Linear, [&] { ++done; });
  EXPECT_TRUE(t.IsActive());
  scene.Destroy(g);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(t.IsActive());

  GameObject* h = scene.CreateObject("H");
  TweenHandle k = tween::Rotate(h, 90, 1, Ease::Linear, [&] { ++done; });
  Frame();
  k.Kill();
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_EQ(done, 0);
  EXPECT_LT(h->transform().localRotation(), 90);
}

// Killing by object or by id touches exactly the tweens named, however many others run, and
// whatever was freed between (the index follows tweens as they end and are freed).
TEST_F(TweenTest, KillingOneObjectsTweensOrOneTweenLeavesEveryOtherRunning) {
  constexpr int kObjects = 40;
  std::vector<GameObject*> objects;
  std::vector<TweenHandle> moves, turns;
  std::vector<int> done(kObjects, 0);
  for (int i = 0; i < kObjects; ++i) {
    objects.push_back(scene.CreateObject("T" + std::to_string(i)));
    moves.push_back(tween::MoveX(objects[i], 5, 0.5f, Ease::Linear, [&done, i] { ++done[i]; }));
    turns.push_back(tween::Rotate(objects[i], 90, 0.5f, Ease::Linear));
  }
  tween::MoveY(objects[7], 3, 0.05f);  // ends and is freed before the kills below
  for (int i = 0; i < 5; ++i) Frame();
  struct Case {
    int object;
    bool byObject;  // every tween of the object, or only its move by id
  };
  for (Case c : {Case{3, true}, Case{20, false}, Case{39, true}, Case{0, false}, Case{7, true}}) {
    if (c.byObject) scene.tweens().KillTweensOf(objects[c.object]);
    else moves[c.object].Kill();
  }
  for (int i = 0; i < 40; ++i) Frame();
  for (int i = 0; i < kObjects; ++i) {
    const bool byObject = i == 3 || i == 39 || i == 7;
    const bool moveKilled = byObject || i == 20 || i == 0;
    SCOPED_TRACE(i);
    EXPECT_EQ(done[i], moveKilled ? 0 : 1);
    EXPECT_EQ(objects[i]->transform().localRotation() == 90, !byObject);
  }
  EXPECT_EQ(scene.tweens().ActiveCount(), 0u);
}

TEST(EaseTest, EndsAreFixedAndOutBackOvershoots) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::OutBounce, Ease::InOutSine}) {
    EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
    EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
}
