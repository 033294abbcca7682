/*
 * Checks the saved note of a daily reward that has been won but not yet collected. A reward is
 * owed, then either paid on collection or paid at the next start, and both ways set the note to
 * zero so that it cannot pay twice.
 */
#include "levels/DailyRewardOwed.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/services/LogCapture.h"
#include "save/DataUser.h"
#include "tests/support/SaveSandbox.h"

namespace {

namespace daily_reward = game::daily_reward;

int32_t Coins() { return game::DataUser::Instance()->GetDataUser().coins; }

// What a start pays for a reward an earlier run left owed (a game closed over the win dialog).
TEST(DailyRewardOwed, AStartPaysWhatAnEarlierRunLeftOwedOnce) {
  struct Case {
    const char* stored;
    int32_t paid;
    size_t warnings;
  };
  // Amounts outside 0 to 50 are brought back to the nearest end with one warning: 9999 pays 50 and
  // -3 pays 0. Text pays nothing and gives no warning.
  const Case cases[] = {
      {"25", 25, 0},  {"50", 50, 0}, {"0", 0, 0},   {"", 0, 0},
      {"9999", 50, 1}, {"-3", 0, 1}, {"\"x\"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    eng::Scene scene;
    testsupport::SaveSandbox sandbox;
    // The empty string stands for a save that has no such entry.
    if (*c.stored) sandbox.Put(daily_reward::kSaveName, c.stored);
    const int32_t before = Coins();
    eng::LogCapture log;
    daily_reward::PayLeftover();
    EXPECT_EQ(Coins(), before + c.paid);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), c.warnings);
    daily_reward::PayLeftover();  // the second start owes nothing
    EXPECT_EQ(Coins(), before + c.paid);
  }
}

TEST(DailyRewardOwed, CollectingPaysAndOwesNothingMoreInTheSameWrite) {
  eng::Scene scene;
  testsupport::SaveSandbox sandbox;
  const int32_t before = Coins();
  // Owing replaces the amount and does not add to it: after 25 and then 50 the note says 50, not
  // 75.
  daily_reward::Owe(25);
  daily_reward::Owe(50);  // doubled by a video
  EXPECT_EQ(sandbox.OnDisk(daily_reward::kSaveName), "50");
  daily_reward::Pay(50);
  EXPECT_EQ(Coins(), before + 50);
  EXPECT_EQ(sandbox.OnDisk(daily_reward::kSaveName), "0");
  daily_reward::PayLeftover();
  EXPECT_EQ(Coins(), before + 50);
}

}  // namespace
