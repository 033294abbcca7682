#include "ui/UITipNoStars.h"

#include "ads/AdSdk.h"
#include "save/DataUser.h"
#include "ui/GameContext.h"
#include "ui/UIControl.h"

namespace game {

void UITipNoStars::WatchAd() {
  UIControl* control = Controller();
  if (!control) return;
  if (Context().Ads()->IsVideoReady())
    control->ShowVideoOpen();
  else
    control->ShowVideoUnavailable();
}

void UITipNoStars::Update() {
  UIFloatDialog::Update();
  // Back on top with enough coins: the purchase under it is what the player came for.
  if (mPriceWanted > 0 && TakesInput() && LiveFloatSonCount() == 0 &&
      Context().User()->GetDataUser().coins >= mPriceWanted)
    Close(true);
}

}  // namespace game
