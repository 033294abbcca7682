/*
 * A single saved number holds the debt: Owe sets it, Pay adds the coins and clears it, PayLeftover
 * pays what remains.
 */
#include "levels/DailyRewardOwed.h"

#include <algorithm>
#include <string>

#include "engine/services/Log.h"
#include "save/DataUser.h"
#include "save/GameSaveData.h"

namespace game::daily_reward {

void Owe(int32_t coins) {
  // Replaces the stored amount, never adds to it: 25 and then 50 leaves 50.
  GameSaveData::Instance()->Save(kSaveName, std::clamp(coins, 0, kDoubledReward));
}

void Pay(int32_t coins) {
  DataUser::Instance()->AddCoins(coins);
  Owe(0);  // lands in the same write as the coins
}

void PayLeftover() {
  const int32_t stored = GameSaveData::Instance()->LoadIntOrZero(kSaveName, "Daily reward owed unreadable: ");
  const int32_t owed = std::clamp(stored, 0, kDoubledReward);
  if (owed != stored) eng::Log::Warning("Daily reward owed out of range: " + std::to_string(stored));
  if (owed == 0) {
    // A stored -5 clamps to 0: nothing is paid, and 0 is saved in its place.
    if (stored != 0) Owe(0);
    return;
  }
  eng::Log::Info("Paying the daily reward left uncollected: " + std::to_string(owed) + " coins");
  Pay(owed);
}

}  // namespace game::daily_reward
