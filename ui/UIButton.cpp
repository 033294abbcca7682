/*
 * Puts a press to the enclosing dialog first: a refusal skips both the click sound and the bound
 * actions, while a button outside any dialog goes ahead.
 */
#include "ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "ui/AudioSourcePool.h"
#include "ui/GameContext.h"
#include "ui/UIDialog.h"

namespace game {

void UIButton::Awake() {
  if (mAudioName.empty()) mAudioName = kDefaultClickSound;
}

void UIButton::OnClick() {
  if (UIDialog* dialog = UIDialog::Of(gameObject()); dialog && !dialog->TakeButtonPress(mLastPress)) return;
  UIDialog::ContextOf(gameObject()).Clicks()->PlaySound(mAudioName);
  eng::Button::OnClick();
}

}  // namespace game
