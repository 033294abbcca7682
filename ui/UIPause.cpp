/*
 * Turns the pause buttons into callbacks that run after the pop-up has closed or jumped, so the
 * interstitial offer and the change of game come after it. The play screen is looked up by mode
 * code at that point.
 */
#include "ui/UIPause.h"

#include "ads/AdSdk.h"
#include "play/FieldLinks.h"
#include "save/DataStatistics.h"
#include "ui/GameContext.h"
#include "ui/PlayScreen.h"
#include "ui/SoundToggles.h"
#include "ui/UIControl.h"
#include "ui/UIHome.h"

namespace game {

void OfferInterstitial(const GameContext& context) {
  context.Ads()->ShowSmartInterstitial(context.Statistics()->playTimes());
}

void UIPause::Start() { InstallSoundToggles(*this, ToggleSound, ToggleMusic); }

void UIPause::ContinueGame() { Close(true); }

void UIPause::Retry() {
  const int32_t type = mType;
  // Mode and managers are captured by value, so the callback needs nothing from the pop-up. Adding
  // with += keeps callbacks already set.
  afterCloseCallback += [type, context = Context()] {
    OfferInterstitial(context);
    if (PlayScreen* screen = PlayScreenOf(type)) screen->GameRetry();
  };
  Close(true);
}

void UIPause::BackHome() { LeaveGame(true); }

void UIPause::Quit() { LeaveGame(false); }

void UIPause::LeaveGame(bool saveProgress) {
  const int32_t type = mType;
  // Must be set before DoJumpTo, which may finish the close at once when there is no animation to
  // play.
  afterJumpToCallback = [type, saveProgress, context = Context()] {
    OfferInterstitial(context);
    if (PlayScreen* screen = PlayScreenOf(type)) screen->LeaveGame(saveProgress);
  };
  UIControl* control = Controller();
  if (!control) return;
  const PlayScreen* screen = PlayScreenOf(type);
  DoJumpTo(screen ? screen->LeaveTarget(saveProgress) : static_cast<UIDialog*>(control->uiHome.Get()));
}

void UIPause::HowToPlay() {
  if (UIControl* control = Controller()) control->ShowGuide();
}

}  // namespace game
