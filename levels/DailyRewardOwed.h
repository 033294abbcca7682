#pragma once
#include <cstdint>

/// The coins a cleared daily level has earned and the player has not collected yet. They are kept in
/// the save from the moment the day is recorded complete until Collect pays them, so a game closed
/// over the win dialog, or before it opens, pays them at its next start instead of losing them.
namespace game::daily_reward {

inline constexpr const char* kSaveName = "DailyRewardOwed";
/// The coins a cleared daily level pays, and what a rewarded video doubles them to.
inline constexpr int32_t kReward = 25;
inline constexpr int32_t kDoubledReward = 50;

/// The reward now owed (the win dialog's 25, or 50 once doubled); bounded by the doubled reward.
void Owe(int32_t coins);
/// Collect: pays `coins` and owes nothing more.
void Pay(int32_t coins);
/// At start-up: pays what an earlier run left owed, with a log line.
void PayLeftover();

}  // namespace game::daily_reward
