#include "play/BallHandle.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "play/BallSystem.h"
#include "play/NewBall.h"

namespace {

struct BallHandles : ::testing::Test {
  BallHandles() { game::BallSystem::RegisterTemplate({0.5f, 0}); }
  ~BallHandles() override { game::BallSystem::ClearTemplate(); }

  static game::BallSystem& SystemOn(eng::Scene& scene, const char* name) {
    return game::BallSystem::On(*scene.CreateObject(name));
  }
  static void TearDown(eng::Scene& scene, game::BallSystem& system) {
    scene.Destroy(system.gameObject());
    scene.EndFrame();
  }
};

}  // namespace

// A handle leads to its ball as long as the ball's system lives, and reads as gone once it is torn
// down; balls made later (with the same keys, by a new system) are never taken for the old ones.
TEST_F(BallHandles, LeadToTheirBallUntilItsSystemIsTornDownAndNeverToALaterOne) {
  eng::Scene scene;
  game::BallSystem& first = SystemOn(scene, "First");
  game::NewBall* a = first.Make();
  game::NewBall* b = first.Make();
  ASSERT_TRUE(a && b);
  const game::BallHandle ha = a, hb = b, none;
  EXPECT_EQ(ha.Get(), a);
  EXPECT_EQ(&*hb, b);
  EXPECT_EQ(hb->key(), b->key());
  EXPECT_TRUE(ha);
  EXPECT_TRUE(ha == a);
  EXPECT_FALSE(ha == hb);
  EXPECT_TRUE(ha == game::BallHandle(a));
  EXPECT_FALSE(none);
  EXPECT_TRUE(none.IsNull());
  EXPECT_EQ(none.Get(), nullptr);
  EXPECT_TRUE(game::BallHandle(nullptr).IsNull());

  // A second scene's system at the same time: its first ball has the same key as `a`.
  eng::Scene other;
  game::NewBall* elsewhere = SystemOn(other, "Elsewhere").Make();
  ASSERT_NE(elsewhere, nullptr);
  ASSERT_EQ(elsewhere->key(), a->key());
  const game::BallHandle he = elsewhere;
  EXPECT_EQ(he.Get(), elsewhere);
  EXPECT_EQ(ha.Get(), a);
  EXPECT_FALSE(he.Names(ha));

  const uint32_t keyOfA = a->key();  // `a` is freed with its system below
  TearDown(scene, first);
  EXPECT_FALSE(ha);
  EXPECT_EQ(ha.Get(), nullptr);
  EXPECT_EQ(hb.Get(), nullptr);
  EXPECT_FALSE(ha.IsNull()) << "a gone ball's handle still names it";
  EXPECT_TRUE(ha == hb) << "two gone balls compare as object handles do: both lead to nothing";
  EXPECT_EQ(he.Get(), elsewhere);

  game::NewBall* later = SystemOn(scene, "Later").Make();
  ASSERT_NE(later, nullptr);
  ASSERT_EQ(later->key(), keyOfA);
  EXPECT_EQ(ha.Get(), nullptr);
  EXPECT_FALSE(game::BallHandle(later).Names(ha));
}
