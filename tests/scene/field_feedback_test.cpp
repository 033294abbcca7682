/*
 * Runs the classic screen over a prepared save and checks what the player sees: the deadline
 * warning, the popping labels, and the flash and burst of a brick. SaveBoard writes the records,
 * Start builds a new run over them and shows the game, and a test then steps frames and looks at
 * the components in the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ParticleSystem.h"
#include "play/Board.h"
#include "play/NewBrick.h"
#include "play/Player.h"
#include "play/WidgetPool.h"
#include "save/DataUser.h"
#include "scene/FieldFeedback.h"
#include "tests/support/ClassicRun.h"
#include "tests/support/SaveSandbox.h"
#include "ui/UIGame.h"

// The classic screen's feedback over the rules, seen through a running screen.
namespace {

using testsupport::ClassicRun;

/// A saved game of `floors` floors whose oldest floor holds two bricks numbered 50.
void SaveBoard(testsupport::SaveSandbox& save, int floors) {
  // Codes and values grow row by row together, so each brick's number stands at the same place in
  // both grids. The first row is the oldest floor; the closing bracket is added when the text is
  // stored.
  std::string codes = "[[1,0,0,0,0,0,1]", values = "[[50,0,0,0,0,0,50]";
  for (int i = 1; i < floors; ++i) {
    codes += ",[0,0,0,0,0,0,0]";
    values += ",[0,0,0,0,0,0,0]";
  }
  save.Put("DataUserSave", R"({"coins":5,"bestScore":1,"ballNum":3,"boardList":)" + codes + "]}");
  save.Put("BoardValues", values + "]");
  // With 3 starts counted, the game does not open as a first play.
  save.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":1})");
}

struct FieldFeedback : ::testing::Test {
  // Switched back in the destructor, which runs even when an ASSERT ends a test early.
  FieldFeedback() { eng::Log::SetStderrEnabled(false); }
  ~FieldFeedback() override { eng::Log::SetStderrEnabled(true); }
  ClassicRun& Start(int floors) {
    // The old run must end before its records are replaced, because a run writes its last saves
    // when it ends and could overwrite the new text.
    run.reset();
    SaveBoard(sandbox, floors);
    run = std::make_unique<ClassicRun>();
    run->ShowGame();
    return *run;
  }
  game::DeadlineAlarm& Alarm() { return *run->scene.FindObjectsOfType<game::DeadlineAlarm>().at(0); }
  game::LabelPop& PopOf(const eng::Handle<eng::Text>& label) {
    return *label->gameObject()->GetComponent<game::LabelPop>();
  }

  // Declared before run, so the run is destroyed first, while its store still exists.
  testsupport::SaveSandbox sandbox;
  std::unique_ptr<ClassicRun> run;
};

TEST_F(FieldFeedback, TheDeadlineLightsWhileABrickStandsInTheWarningRow) {
  // With 6 floors the oldest is five below the newest and the alarm stays dark; the seventh floor
  // brings it into the warning row.
  for (int floors : {6, 7}) {
    SCOPED_TRACE(floors);
    ClassicRun& r = Start(floors);
    const bool warned = floors == 7;  // the oldest floor stands six below the newest
    EXPECT_EQ(Alarm().IsLit(), warned);
    if (!warned) continue;
    for (auto& brick : r.board().mAllBricks[0])
      if (brick) brick->BrickDead(nullptr);
    r.Frames(2);
    EXPECT_FALSE(Alarm().IsLit()) << "the row is clear";
    // Unlit, the mark stays faintly visible while the glow is gone.
    EXPECT_FLOAT_EQ(Alarm().mark->color.a, 0.45f);
    EXPECT_FLOAT_EQ(Alarm().glow->color.a, 0);
  }
}

TEST_F(FieldFeedback, CoinsPopWhenTheyChangeAndTheBallCountOnlyWhenTheStockShownBetweenTurnsChanges) {
  ClassicRun& r = Start(2);
  game::LabelPop& coins = PopOf(r.screen->mCoin);
  game::LabelPop& count = PopOf(r.player().mBallsNumText);
  // Both labels must be at rest first, or a pop from showing the screen could pass for one caused
  // by the change below.
  r.Frames(30);
  EXPECT_FALSE(coins.IsPopping());
  EXPECT_FALSE(count.IsPopping());

  game::DataUser::Instance()->AddCoins(1);
  r.screen->UpdateDataState();
  r.Frame();
  EXPECT_TRUE(coins.IsPopping());

  // A turn in which an extra ball is picked up: the count ticks down without a pop.
  bool popped = false;
  r.Fire(90);
  ASSERT_TRUE(r.RunUntil([&] { return r.player().TurnInProgress(); }, 1));
  // The 3 saved balls and this one make the "x4" expected at the end.
  r.screen->mCurrentBallsNum += 1;  // an extra ball picked up on the way
  // The time limit ends the loop if the turn never does.
  while (r.player().InputLocked() && r.scene.time().time < 60) {
    r.Frame();
    // The lock is asked again after the frame: the frame that ends the turn may start the pop, and
    // that one is wanted.
    popped = popped || (r.player().InputLocked() && count.IsPopping());
  }
  EXPECT_FALSE(popped) << "nothing pops during the volley";
  EXPECT_EQ(r.Label(r.player().mBallsNumText), "x4");
  EXPECT_TRUE(count.IsPopping()) << "the new stock pops once the turn is over";
}

TEST_F(FieldFeedback, AHitFlashesTheBrickAndABreakThrowsItsShardsAndAShockwave) {
  ClassicRun& r = Start(2);
  // A brick numbered 50, so the first hit flashes it without breaking it.
  game::NewBrick* brick = r.board().mAllBricks[0][0].Get();
  ASSERT_NE(brick, nullptr);
  auto* flash = brick->gameObject()->GetComponentInChildren<eng::CanvasGroup>();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->alpha, 0) << "a brick at rest draws no flash";
  brick->BrickHit();
  EXPECT_GT(flash->alpha, 0.5f);
  r.Seconds(0.3f);
  EXPECT_EQ(flash->alpha, 0);

  game::WidgetPool* pool = game::WidgetPool::Instance();
  const size_t free = pool->brickBreakEffects.size();
  // Taken before the rank is changed and the brick breaks, as the colour the shards must have.
  const eng::Color face = brick->FaceColor();
  // At rank 1 the next hit breaks the brick, which takes one effect out of the pool.
  brick->mRank = 1;
  brick->BrickHit();
  ASSERT_EQ(pool->brickBreakEffects.size(), free - 1);
  r.Frame();
  std::vector<eng::ParticleSystem*> systems;
  std::vector<eng::SpriteRenderer*> rings;
  for (auto& burst : r.scene.FindObjectsOfType<eng::ParticleSystem>())
    if (burst->IsAlive()) systems.push_back(burst);
  ASSERT_FALSE(systems.empty());
  size_t shards = 0;
  for (auto* s : systems) {
    EXPECT_EQ(s->startColor, face) << "in the brick's colour";
    shards += s->ParticleCount();
  }
  // Counted over all the live systems together, not for each.
  EXPECT_GE(shards, 30u);
  // Rings that are faded out are passed over by their alpha, so exactly one shockwave may be
  // showing.
  for (auto* ring : r.scene.FindObjectsOfType<eng::SpriteRenderer>())
    if (ring->gameObject()->name() == "Shockwave" && ring->color.a > 0.5f) rings.push_back(ring);
  EXPECT_EQ(rings.size(), 1u);
}

}  // namespace
