/*
 * Fills the home labels from the user data, the calendar and the local clock before each showing,
 * and leads on to the other dialogs. The classic game and the daily challenge replace this screen:
 * each is set as the son dialog and the home screen then closes. Options and rating are opened
 * through the controller, with no close of the home screen.
 */
#include "ui/UIHome.h"

#include <string>

#include "ads/AdSdk.h"
#include "engine/core/GameObject.h"
#include "engine/services/LocalClock.h"
#include "levels/DataCalendarChallenge.h"
#include "save/DataUser.h"
#include "ui/ClassicLinks.h"
#include "ui/DailyChallengeLinks.h"
#include "ui/GameContext.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"

namespace game {

std::string UIHome::CheckpointLine(int32_t checkpoint) {
  if (checkpoint < 2) return "";
  return "Level   " + std::to_string(checkpoint) + "   Checkpoint";
}

void UIHome::BeforeShow() {
  if (mCheckpointText) mCheckpointText->SetText(CheckpointLine(Context().User()->GetCheckPoint()));
  if (mDailyChallengeTip) mDailyChallengeTip->SetActive(Context().Calendar()->GetTodayChallenge());
  // Only the day of the month is shown, without a leading zero: "7" on the 7th.
  if (mDailyChallengeDate) mDailyChallengeDate->SetText(std::to_string(eng::LocalClock::Today().day));
  if (mBestFloor) mBestFloor->SetText(BestFloorLine(Context().User()->GetDataUser().bestScore));
  UpdateDataState();
}

void UIHome::UpdateDataState() {
  if (mCoin) mCoin->SetText(std::to_string(Context().User()->GetDataUser().coins));
}

std::string UIHome::BestFloorLine(int32_t bestScore) {
  return bestScore > 0 ? "Best floor  " + std::to_string(bestScore) : "";
}

void UIHome::OnBackKey() {
  if (LiveFloatSonCount() == 0) Context().Ads()->SentToBack();
}

void UIHome::ShowGame() {
  UIGame* game = ClassicScreen();
  if (!game) return;
  // The son must be set before Close, which takes no target of its own.
  SetSonDialog(game);
  Close(true);
}

void UIHome::ShowDailyChallenge() {
  UIControl* control = Controller();
  // Without a controller the target is null, and the home screen stays open instead of closing
  // with nothing to follow it.
  UIDialog* daily = control ? DailyChallengeScreen(*control) : nullptr;
  if (!daily) return;
  SetSonDialog(daily);
  Close(true);
}

void UIHome::ShowOption() {
  if (UIControl* control = Controller()) control->ShowOption();
}

void UIHome::ShowRate() {
  if (UIControl* control = Controller()) control->ShowRate();
}

}  // namespace game
