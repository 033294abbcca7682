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

// Two shooters' lists, each with the first ball of its own system: same key, same place. Neither
// list takes the other's ball for its own, and a list that has held balls of two systems holds
// one system's balls as before once it is emptied.
TEST(FlyingBallsList, TellsItsBallsFromBallsOfAnotherSystemWithTheSameKeyAndPlace) {
  game::BallSystem::RegisterTemplate({0.5f, 0});
  eng::Scene one, two;
  game::NewBall* mine = game::BallSystem::On(*one.CreateObject("One")).Make();
  game::NewBall* theirs = game::BallSystem::On(*two.CreateObject("Two")).Make();
  ASSERT_EQ(mine->key(), theirs->key());
  game::FlyingBalls myList, theirList;
  myList.push_back(mine);
  theirList.push_back(theirs);
  ASSERT_EQ(mine->mFlyingSlot, theirs->mFlyingSlot);
  EXPECT_TRUE(myList.Contains(mine));
  EXPECT_FALSE(myList.Contains(theirs));
  EXPECT_FALSE(theirList.Contains(mine));
  theirList.Erase(mine);  // not in it: changes nothing
  EXPECT_EQ(theirList.size(), 1u);
  EXPECT_TRUE(myList.Contains(mine));

  myList.push_back(theirs);  // now the ball of the other system is in both
  ASSERT_EQ(myList.size(), 2u);
  EXPECT_EQ(myList[0].Get(), mine);
  EXPECT_EQ(myList[1].Get(), theirs);
  EXPECT_TRUE(myList.Contains(theirs));
  EXPECT_FALSE(theirList.Contains(theirs)) << "its place is the other list's now";
  const auto taken = myList.TakeAll();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[1].Get(), theirs);
  myList.push_back(mine);
  EXPECT_TRUE(myList.Contains(mine));
  EXPECT_EQ(myList.front().Get(), mine);
  game::BallSystem::ClearTemplate();
}
