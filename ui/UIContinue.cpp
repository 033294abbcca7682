/*
 * Fills the pop-up from the classic game's score and turns each button into a close followed by an
 * action on that game. AfterShow raises mDialogButtonClickReady and an accepted choice lowers it
 * before closing, so a second press finds it false. The game action waits in a callback until the
 * close has finished.
 */
#include "ui/UIContinue.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ParticleSystem.h"
#include "play/Speaker.h"
#include "save/DataUser.h"
#include "ui/ClassicLinks.h"
#include "ui/GameContext.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"
#include "ui/UIPause.h"

namespace game {

std::string UIContinue::FloorLine(int32_t floor) { return "Floor  " + std::to_string(floor); }

std::string UIContinue::BestLine(int32_t best) { return "Best  " + std::to_string(best); }

std::string UIContinue::ToBestLine(int32_t floor, int32_t best) {
  // Floor 8 with a best of 20 leaves 12; a floor at or above the best leaves zero or less and
  // gives an empty line.
  const int32_t short_ = best - floor;
  if (short_ <= 0) return "";
  return std::to_string(short_) + (short_ == 1 ? " floor" : " floors") + " short of your best";
}

void UIContinue::SetStory(int32_t floor, int32_t best, bool newBest) {
  if (mFloorText) mFloorText->SetText(FloorLine(floor));
  if (mBestText) mBestText->SetText(BestLine(best));
  if (mNewBest) mNewBest->SetActive(newBest);
  if (mToBestText) mToBestText->SetText(newBest ? "" : ToBestLine(floor, best));
}

void UIContinue::Show(bool playAnim) {
  if (UIGame* game = ClassicScreen())
    SetStory(game->mCurrentScore, Context().User()->GetDataUser().bestScore, game->IsNewBest());
  UIFloatDialog::Show(playAnim);
}

void UIContinue::AfterShow() {
  mDialogButtonClickReady = true;
  // The celebration bursts once the panel stands.
  if (!mNewBest || !mNewBest->activeSelf()) return;
  std::vector<eng::ParticleSystem*> confetti;
  mNewBest->GetComponentsInChildren(confetti);
  for (eng::ParticleSystem* burst : confetti) burst->Play();
  Context().Sound()->PlayWin();
}

void UIContinue::Continue() {
  UIControl* control = Controller();
  if (!mDialogButtonClickReady || !control) return;
  eng::Handle<UIContinue> self = this;
  // The buttons are disabled only on confirmation, so declining the payment leaves all three
  // choices open.
  control->ShowPayConfirm("One  More  Chance!", kContinuePrice, [self] {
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
  // The context is copied into the callback, which therefore needs nothing from this dialog when
  // it runs.
  afterCloseCallback += [context = Context()] {
    OfferInterstitial(context);
    if (UIGame* game = ClassicScreen()) game->GameRetry();
  };
  Close(true);
}

void UIContinue::BackHome() {
  UIControl* control = Controller();
  if (!mDialogButtonClickReady || !control) return;
  mDialogButtonClickReady = false;
  // DoCloseToJump runs this after showing the home screen, so the classic game is dropped with
  // home already up.
  afterJumpToCallback = [context = Context()] {
    OfferInterstitial(context);
    if (UIGame* game = ClassicScreen()) game->GameBackHome(false);
  };
  DoJumpTo(control->uiHome.Get());
}

}  // namespace game
