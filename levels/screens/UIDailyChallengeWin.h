#pragma once
#include <cstdint>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "levels/DailyRewardOwed.h"
#include "ui/UIFloatDialog.h"

/// The pop-up of a cleared daily level: the score, a celebration, and the coin reward counted
/// up on screen, doubled by a rewarded video; collecting it goes back to the calendar and pays
/// what the reward is at that moment. The back key does nothing here.
namespace game {

class UIDailyChallengeWin : public UIFloatDialog {
 public:
  static constexpr int32_t kReward = daily_reward::kReward;
  static constexpr int32_t kDoubledReward = daily_reward::kDoubledReward;

  eng::Handle<eng::Text> mScoreText;
  /// "+  " and the reward counted so far.
  eng::Handle<eng::Text> mRewardText;
  eng::Handle<eng::ParticleSystem> mParticle;
  eng::Handle<eng::GameObject> mDoubleRewardBtn;
  eng::Handle<eng::GameObject> mDisdoubleRewardBtn;
  int32_t mCurrentReward = 0;
  int32_t mTargetReward = kReward;
  eng::CoroutineHandle mRunReward;

  void SetData(int32_t score);
  void Start() override;
  void BeforeShow() override;
  void AfterShow() override;
  void RunReward();
  /// The collect button.
  void GetReward();
  /// The double button: a rewarded video, or the video-unavailable tip when none is ready.
  void GetDoubleReward();
  void OnBackKey() override {}

 private:
  eng::Task RunRewardProgress();
  void ShowReward();
};

}  // namespace game
