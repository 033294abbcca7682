#include "ui/UIContinue.h"

#include "play/FieldLinks.h"
#include "save/DataUser.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"
#include "ui/UIPause.h"

namespace game {

void UIContinue::Continue() {
  if (!mDialogButtonClickReady || !UIControl::gUIControl) return;
  eng::Handle<UIContinue> self = this;
  UIControl::gUIControl->ShowPayConfirm("One  More  Chance!", kContinuePrice, [self] {
    DataUser::Instance()->ReduceCoins(kContinuePrice);
    if (!self) return;
    self->afterCloseCallback += [] {
      if (UIGame* game = ClassicScreen()) game->GameContinue();
    };
    self->mDialogButtonClickReady = false;
    self->Close(true);
  });
}

void UIContinue::Retry() {
  if (!mDialogButtonClickReady) return;
  mDialogButtonClickReady = false;
  afterCloseCallback += [] {
    OfferInterstitial();
    if (UIGame* game = ClassicScreen()) game->GameRetry();
  };
  Close(true);
}

void UIContinue::BackHome() {
  if (!mDialogButtonClickReady || !UIControl::gUIControl) return;
  mDialogButtonClickReady = false;
  afterJumpToCallback = [] {
    OfferInterstitial();
    if (UIGame* game = ClassicScreen()) game->GameBackHome(false);
  };
  DoJumpTo(UIControl::gUIControl->uiHome.Get());
}

}  // namespace game
