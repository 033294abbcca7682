#include "ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "ui/AudioSourcePool.h"
#include "ui/UIDialog.h"

namespace game {

void UIButton::Awake() {
  if (mAudioName.empty()) mAudioName = kDefaultClickSound;
}

namespace {

UIDialog* DialogOf(eng::GameObject* object) {
  for (eng::GameObject* g = object; g; g = g->parent())
    if (auto* dialog = g->GetComponent<UIDialog>()) return dialog;
  return nullptr;
}

}  // namespace

void UIButton::OnClick() {
  if (UIDialog* dialog = DialogOf(gameObject()); dialog && !dialog->TakeButtonPress(mLastPress)) return;
  AudioSourcePool::Instance()->PlaySound(mAudioName);
  eng::Button::OnClick();
}

}  // namespace game
