#include "play/FlyingBalls.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "play/BallSystem.h"
#include "play/NewBall.h"

// A ball whose system is torn down while it is in the list keeps its place (it still counts,
// and reads as gone): only a ball taken out leaves a gap, so the others keep their order.
TEST(FlyingBallsList, AGoneBallKeepsItsPlaceAndOnlyBallsTakenOutLeaveGaps) {
  game::BallSystem::RegisterTemplate({0.5f, 0});
  eng::Scene kept, torn;
  game::BallSystem& stays = game::BallSystem::On(*kept.CreateObject("Stays"));
  game::BallSystem& goes = game::BallSystem::On(*torn.CreateObject("Goes"));
  game::NewBall* first = goes.Make();
  game::NewBall* second = stays.Make();
  game::NewBall* third = goes.Make();
  game::NewBall* fourth = stays.Make();
  game::FlyingBalls list;
  for (game::NewBall* ball : {first, second, third, fourth}) list.push_back(ball);

  torn.Destroy(goes.gameObject());
  torn.EndFrame();
  ASSERT_EQ(list.size(), 4u);
  list.Erase(second);
  EXPECT_FALSE(list.Contains(second));
  EXPECT_TRUE(list.Contains(fourth));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Get(), nullptr);
  EXPECT_EQ(list[1].Get(), nullptr);
  EXPECT_EQ(list[2].Get(), fourth);
  EXPECT_EQ(fourth->mFlyingSlot, 2);

  const auto taken = list.TakeAll();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[2].Get(), fourth);
  EXPECT_FALSE(list.Contains(fourth));
  EXPECT_EQ(fourth->mFlyingSlot, -1);
  game::BallSystem::ClearTemplate();
}
