/*
 * Runs the offer as a coroutine started once the pop-up is shown. Either the count runs out and
 * the close leads to the screen's lost offer, or the video callback continues the game and ends
 * the count early. Both callbacks keep only the mode code and look the play screen up when they
 * run.
 */
#include "ui/UIOneMoreChance.h"

#include <string>

#include "ads/AdSdk.h"
#include "play/FieldLinks.h"
#include "ui/GameContext.h"
#include "ui/PlayScreen.h"
#include "ui/UIControl.h"

namespace game {

void UIOneMoreChance::BeforeShow() {
  mSeconds = 5;
  if (mCountDownTime) mCountDownTime->SetText(std::to_string(mSeconds));
  if (mRingImage) mRingImage->SetFillAmount(1);
}

void UIOneMoreChance::AfterShow() { mCountDownTimeCoroutine = StartCoroutine(CountDown()); }

eng::Task UIOneMoreChance::CountDown() {
  co_await eng::WaitForSeconds(kStartDelaySeconds);
  for (int i = 0; i < kCountDownSteps; ++i) {
    // The ring goes from 249/250 on the first step to 0 on the last. The number drops every 50
    // steps: from 5 to 4 at i = 49, and to 0 at i = 249.
    if (mRingImage) mRingImage->SetFillAmount(static_cast<float>(kCountDownSteps - 1 - i) / kCountDownSteps);
    if ((i + 1) % kStepsPerSecond == 0) {
      --mSeconds;
      if (mCountDownTime) mCountDownTime->SetText(std::to_string(mSeconds));
    }
    co_await eng::NextFixedStep();
    while (mPauseCountDownTime) co_await eng::NextFrame();
  }
  const int32_t type = mType;
  afterCloseCallback = [type] {
    if (PlayScreen* screen = PlayScreenOf(type)) screen->ShowLostOffer();
  };
  Close(true);
}

void UIOneMoreChance::SignInFloatSonDialog(UIFloatDialog* floatson) {
  UIFloatDialog::SignInFloatSonDialog(floatson);
  mPauseCountDownTime = true;
}

void UIOneMoreChance::SignOutFloatSonDialog(UIFloatDialog* floatson) {
  UIFloatDialog::SignOutFloatSonDialog(floatson);
  if (LiveFloatSonCount() == 0) mPauseCountDownTime = false;
}

void UIOneMoreChance::WatchAd() {
  UIControl* control = Controller();
  if (!control) return;
  if (!Context().Ads()->IsVideoReady()) {
    control->ShowVideoUnavailable();
    return;
  }
  eng::Handle<UIOneMoreChance> self = this;
  const int32_t type = mType;
  control->ShowVideoToPay([self, type] {
    if (PlayScreen* screen = PlayScreenOf(type)) screen->GameContinue();
    // The game continues even if this pop-up has gone by now; only the steps below need it alive.
    if (!self) return;
    // Stopped before closing, so the count cannot run out during the close and set the lost offer
    // as the after-close callback.
    self->mCountDownTimeCoroutine.Stop();
    self->Close(true);
  });
}

}  // namespace game
