#include <gtest/gtest.h>

#include <string>

#include "bots/AutoPlay.h"
#include "engine/core/GameObject.h"
#include "engine/services/Random.h"
#include "play/BallSystem.h"
#include "play/NewBall.h"
#include "tests/support/AppHarness.h"
#include "ui/UIGame.h"

namespace {

// Long games played by the bot through the whole app: every turn must end (no ball lost or
// stuck), and no ball may ever be outside the field, however the pool recycles them.
class LongPlay : public ::testing::TestWithParam<uint32_t> {};

TEST_P(LongPlay, EveryTurnEndsAndNoBallEverLeavesTheField) {
  eng::Random::Seed(GetParam());
  testsupport::AppHarness app;
  constexpr int kTurns = 80;
  // The bot drives the harness's own input state, the one the app reads.
  auto* bot = game::AutoPlay::Attach(app.control().canvas.Get(), kTurns, eng::Input::State(), {});
  ASSERT_NE(bot, nullptr);

  eng::Transform* field = app.control().uiGame->transform().Find("FieldWorld/Field");
  ASSERT_NE(field, nullptr);
  const eng::Rect local = field->LocalRect();
  const eng::Vec2 lo = field->TransformPoint({local.x, local.y});
  const eng::Vec2 hi = field->TransformPoint({local.x + local.w, local.y + local.h});
  constexpr float kMargin = 0.2f;  // a ball's radius and a little more

  int outside = 0;
  std::string firstOutside;
  for (int frame = 0; frame < 400000 && !bot->finished(); ++frame) {
    app.Frame();
    game::BallSystem& balls = game::BallSystem::Of(app.scene());
    for (size_t i = 0; i < balls.Count(); ++i) {
      game::NewBall* ball = &balls.At(i);
      if (!ball->activeSelf()) continue;
      const eng::Vec2 p = ball->transform().position().xy();
      if (p.x < lo.x - kMargin || p.x > hi.x + kMargin || p.y < lo.y - kMargin || p.y > hi.y + kMargin) {
        if (outside++ == 0)
          firstOutside = "frame " + std::to_string(frame) + " at (" + std::to_string(p.x) + ", " +
                         std::to_string(p.y) + ")";
      }
    }
  }
  EXPECT_TRUE(bot->finished());
  EXPECT_EQ(bot->turnsPlayed(), kTurns);
  EXPECT_EQ(outside, 0) << "first ball outside the field: " << firstOutside;
}

INSTANTIATE_TEST_SUITE_P(Seeds, LongPlay, ::testing::Values(21u, 3u, 9u));

}  // namespace
