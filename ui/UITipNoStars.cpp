#include "ui/UITipNoStars.h"

#include "ads/AdSdk.h"
#include "ui/UIControl.h"

namespace game {

void UITipNoStars::WatchAd() {
  UIControl* control = Controller();
  if (!control) return;
  if (AdSdk::Instance()->IsVideoReady())
    control->ShowVideoOpen();
  else
    control->ShowVideoUnavailable();
}

}  // namespace game
