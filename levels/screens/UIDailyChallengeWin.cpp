/*
 * Counts the coin reward up on screen and pays it when the pop-up is left. mTargetReward is the
 * amount that will be paid, while mCurrentReward is only the number shown, raised toward it by a
 * coroutine. GetDoubleReward raises the target after a video, and GetReward pays the target even
 * if the count is still running.
 */
#include "levels/screens/UIDailyChallengeWin.h"

#include <string>

#include "ads/AdSdk.h"
#include "levels/DailyRewardOwed.h"
#include "levels/screens/UIDailyChallenge.h"
#include "play/FieldLinks.h"
#include "save/DataStatistics.h"
#include "ui/GameContext.h"
#include "ui/PlayScreen.h"
#include "ui/UIControl.h"
#include "ui/UIPause.h"

namespace game {

void UIDailyChallengeWin::SetData(int32_t score) {
  if (mScoreText) mScoreText->SetText(std::to_string(score));
}

void UIDailyChallengeWin::Start() {
  mCurrentReward = 0;
  mTargetReward = kReward;
  ShowReward();
}

void UIDailyChallengeWin::BeforeShow() {
  if (mDoubleRewardBtn) mDoubleRewardBtn->SetActive(true);
  if (mDisdoubleRewardBtn) mDisdoubleRewardBtn->SetActive(false);
}

void UIDailyChallengeWin::AfterShow() {
  if (mParticle) mParticle->Play();
  RunReward();
}

void UIDailyChallengeWin::RunReward() {
  // The earlier count is stopped first, or two coroutines would raise mCurrentReward in the same
  // steps. The count goes on from the number shown, not from zero.
  StopCoroutine(mRunReward);
  mRunReward = StartCoroutine(RunRewardProgress());
}

eng::Task UIDailyChallengeWin::RunRewardProgress() {
  while (mCurrentReward < mTargetReward) {
    ++mCurrentReward;
    ShowReward();
    co_await eng::NextFixedStep();
  }
}

void UIDailyChallengeWin::ShowReward() {
  if (mRewardText) mRewardText->SetText("+  " + std::to_string(mCurrentReward));
}

void UIDailyChallengeWin::GetReward() {
  UIControl* control = Controller();
  if (!control || IsClosing()) return;
  const int32_t reward = mTargetReward;
  eng::Handle<UIControl> controlHandle = control;
  // Everything needed is captured by value, so the callback does not touch this pop-up. Pay comes
  // before the coin display is refreshed.
  afterJumpToCallback = [reward, controlHandle, context = Context()] {
    OfferInterstitial(context);
    daily_reward::Pay(reward);
    if (UIControl* c = controlHandle.Get()) c->UpdateCionsState();
    if (PlayScreen* game = ChallengePlayScreen()) game->LeaveGame(false);
  };
  JumpTo(control->uiDailyChallenge.Get());
}

void UIDailyChallengeWin::GetDoubleReward() {
  UIControl* control = Controller();
  // A target already doubled ends here, so the reward doubles only once.
  if (!control || IsClosing() || mTargetReward >= kDoubledReward) return;
  if (!Context().Ads()->IsVideoReady()) {
    control->ShowVideoUnavailable();
    return;
  }
  eng::Handle<UIDailyChallengeWin> self = this;
  control->ShowVideoToPay([self] {
    UIDailyChallengeWin* win = self.Get();
    if (!win) return;
    if (win->mDoubleRewardBtn) win->mDoubleRewardBtn->SetActive(false);
    if (win->mDisdoubleRewardBtn) win->mDisdoubleRewardBtn->SetActive(true);
    win->mTargetReward = kDoubledReward;
    daily_reward::Owe(kDoubledReward);
    win->RunReward();
  });
}

}  // namespace game
