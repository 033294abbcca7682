/*
 * Turns the pause buttons into a close or a jump, and leaves the work on the game to a callback
 * that runs afterwards. The callbacks copy the mode and the save choice, so they do not depend on
 * this dialog's fields by then. Each offers the interstitial before touching the game.
 */
#include "ui/UIPause.h"

#include "ads/AdSdk.h"
#include "challenge/UIGameChallenge.h"
#include "levels/UIDailyChallenge.h"
#include "play/FieldLinks.h"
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
  const bool classic = mType == kClassicType;
  afterCloseCallback += [classic] {
    OfferInterstitial();
    if (classic) {
      if (UIGame* game = ClassicScreen()) game->GameRetry();
    } else if (UIGameChallenge* challenge = ChallengeScreen()) {
      // The running challenge is given up before a new one starts.
      challenge->GameGiveUp();
      challenge->startNewGame();
    }
  };
  Close(true);
}

void UIPause::BackHome() { LeaveGame(true); }

void UIPause::Quit() { LeaveGame(false); }

void UIPause::LeaveGame(bool saveProgress) {
  const bool classic = mType == kClassicType;
  // Set before DoJumpTo, which is what it waits for.
  afterJumpToCallback = [classic, saveProgress] {
    OfferInterstitial();
    if (classic) {
      if (UIGame* game = ClassicScreen()) game->GameBackHome(saveProgress);
    } else if (UIGameChallenge* challenge = ChallengeScreen()) {
      challenge->GameGiveUp();
    }
  };
  // A challenge left with saveProgress false targets the calendar; the classic game targets home
  // either way, as does a challenge left through BackHome.
  UIControl* control = UIControl::gUIControl;
  if (!control) return;
  // Quitting a daily challenge goes back to its calendar; everything else goes home.
  UIDialog* target = !classic && !saveProgress ? static_cast<UIDialog*>(control->uiDailyChallenge.Get())
                                                : static_cast<UIDialog*>(control->uiHome.Get());
  DoJumpTo(target);
}

void UIPause::HowToPlay() {
  if (UIControl::gUIControl) UIControl::gUIControl->ShowGuide();
}

}  // namespace game
