/*
 * Runs what the game screens share around a Player that the derived screen supplies. Pop-ups
 * signing in pause that player, and the last one signing out may resume it. Purchases go through
 * the controller's confirmation, and banners run as coroutines, one per slot.
 */
#include "ui/PlayScreen.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "play/Player.h"
#include "save/DataUser.h"
#include "ui/GameContext.h"
#include "ui/UIControl.h"
#include "ui/UIHome.h"

namespace game {

namespace {

constexpr float kBannerSeconds = 1.5f;

// Plays a banner in, holds it, and plays it out again.
eng::Task PlayBanner(eng::Handle<eng::TweenClip> banner) {
  // Tested here and again after the wait, since the banner may be destroyed in between.
  if (banner) {
    banner->GotoStart();
    banner->Restart();
  }
  co_await eng::WaitForSeconds(kBannerSeconds);
  if (banner) banner->PlayBackwards();
}

}  // namespace

// Puts time back to normal speed so that a changed scale does not carry over to the next screen.
void PlayScreen::AfterClose() { eng::GameTime().timeScale = 1; }

void PlayScreen::SignInFloatSonDialog(UIFloatDialog* floatson) {
  if (Player* player = ScreenPlayer()) player->PauseGame();
  UIDialog::SignInFloatSonDialog(floatson);
}

void PlayScreen::SignOutFloatSonDialog(UIFloatDialog* floatson) {
  // The base signs the pop-up out first, so that the count below no longer includes it.
  UIDialog::SignOutFloatSonDialog(floatson);
  if (LiveFloatSonCount() == 0 && ResumesUnderPopups())
    if (Player* player = ScreenPlayer()) player->ContinueGame();
}

void PlayScreen::OnBackKey() {
  if (LiveFloatSonCount() == 0) PauseGame();
}

UIDialog* PlayScreen::LeaveTarget(bool /*saveProgress*/) const {
  const UIControl* control = Controller();
  return control ? control->uiHome.Get() : nullptr;
}

void PlayScreen::UpdateDataState() {
  if (mCoin) mCoin->SetText(std::to_string(Context().User()->GetDataUser().coins));
}

void PlayScreen::ShowDragGuide() {
  if (mDragGuide) mDragGuide->SetActive(true);
}

void PlayScreen::CloseDragGuide() {
  if (mDragGuide && mDragGuide->activeSelf()) mDragGuide->SetActive(false);
}

void PlayScreen::PauseGame() {
  if (!MayPause()) return;
  if (UIControl* control = Controller()) control->ShowPause(ModeType());
}

void PlayScreen::BallsSpeedUp() {
  if (Player* player = ScreenPlayer()) player->ClickSpeedUp();
}

void PlayScreen::FallDownBalls() {
  if (Player* player = ScreenPlayer()) player->FallDown();
}

void PlayScreen::BuyProp(const char* text, int32_t price, std::function<void()> useProp) {
  UIControl* control = Controller();
  if (!PropsOnSale() || !control) return;
  // The screen may be gone by the time the player pays, so the callback holds a handle and checks
  // it.
  eng::Handle<PlayScreen> self(this);
  control->ShowPayConfirm(text, price, [self, useProp = std::move(useProp)] {
    if (!self) return;
    useProp();
    self->UpdateDataState();
  });
}

void PlayScreen::PlayBannerOf(size_t index, eng::Handle<eng::TweenClip> banner) {
  // Otherwise the earlier showing would wake up and play the new one backwards too soon. The index
  // must be below kMaxBanners.
  mBannerCoroutines[index].Stop();
  mBannerCoroutines[index] = StartCoroutine(PlayBanner(std::move(banner)));
}

void PlayScreen::PutAwayBanners(std::initializer_list<const eng::Handle<eng::TweenClip>*> banners) {
  // Every slot is stopped before the rewind, or a waiting sequence could still move its banner
  // afterwards.
  for (eng::CoroutineHandle& sequence : mBannerCoroutines) sequence.Stop();
  for (const eng::Handle<eng::TweenClip>* banner : banners)
    if (eng::TweenClip* clip = banner->Get()) clip->GotoStart();
}

}  // namespace game
