#include "ui/UIPause.h"

#include "ads/AdSdk.h"
#include "save/DataStatistics.h"
#include "ui/SoundToggles.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"

namespace game {

void OfferInterstitial() { AdSdk::Instance()->ShowSmartInterstitial(DataStatistics::Instance()->playTimes()); }

void UIPause::Start() { InstallSoundToggles(ToggleSound, ToggleMusic); }

void UIPause::ContinueGame() { Close(true); }

void UIPause::Retry() {
  int32_t type = mType;
  afterCloseCallback += [type] {
    OfferInterstitial();
    UIControl* control = UIControl::gUIControl;
    if (type == UIGame::kClassicType && control && control->uiGame) control->uiGame->GameRetry();
  };
  Close(true);
}

void UIPause::BackHome() {
  int32_t type = mType;
  afterJumpToCallback = [type] {
    OfferInterstitial();
    UIControl* control = UIControl::gUIControl;
    if (type == UIGame::kClassicType && control && control->uiGame) control->uiGame->GameBackHome(true);
  };
  if (UIControl::gUIControl) DoJumpTo(UIControl::gUIControl->uiHome.Get());
}

void UIPause::Quit() {
  int32_t type = mType;
  afterJumpToCallback = [type] {
    OfferInterstitial();
    UIControl* control = UIControl::gUIControl;
    if (type == UIGame::kClassicType && control && control->uiGame) control->uiGame->GameBackHome(false);
  };
  if (UIControl::gUIControl) DoJumpTo(UIControl::gUIControl->uiHome.Get());
}

void UIPause::HowToPlay() {
  if (UIControl::gUIControl) UIControl::gUIControl->ShowGuide();
}

}  // namespace game
