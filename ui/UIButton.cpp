#include "ui/UIButton.h"

#include "ui/AudioSourcePool.h"

namespace game {

void UIButton::Awake() {
  if (mAudioName.empty()) mAudioName = kDefaultClickSound;
}

void UIButton::OnClick() {
  AudioSourcePool::Instance()->PlaySound(mAudioName);
  eng::Button::OnClick();
}

}  // namespace game
