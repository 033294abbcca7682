/*
 * Polls the save state every frame and shows one notice per run of failures, with
 * mShownForThisFailure remembering that it was given.
 */
#include "ui/UISaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "save/GameSaveData.h"

namespace game {

void UISaveNotice::Update() {
  if (!GameSaveData::WriteFailing()) {
    // A working save rearms the notice for the next failure.
    mShownForThisFailure = false;
    if (IsShowing()) Hide();
    return;
  }
  if (!mShownForThisFailure) {
    mShownForThisFailure = true;
    Show(GameSaveData::Store().SavingBlocked() ? kUnreadableText : kWriteFailedText);
    return;
  }
  if (!IsShowing()) return;
  transform().SetAsLastSibling();  // above any pop-up opened meanwhile
  // Unscaled time keeps the notice's few seconds real even when game time is slowed or stopped.
  mSecondsLeft -= eng::GameTime().unscaledDeltaTime;
  if (mSecondsLeft <= 0) Hide();
}

bool UISaveNotice::IsShowing() const { return mPanel && mPanel->activeSelf(); }

void UISaveNotice::Show(const char* text) {
  if (mText) mText->SetText(text);
  if (mPanel) mPanel->SetActive(true);
  transform().SetAsLastSibling();
  mSecondsLeft = kShowSeconds;
}

void UISaveNotice::Hide() {
  if (mPanel) mPanel->SetActive(false);
}

}  // namespace game
