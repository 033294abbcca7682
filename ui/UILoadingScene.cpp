/*
 * Raises the shown percentage in a coroutine, by at most one point per fixed step and only while
 * it is below the controller's figure; without a live controller it waits at its present value.
 */
#include "ui/UILoadingScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "ui/UIControl.h"

namespace game {

namespace {
constexpr int32_t kComplete = 100;
}

void UILoadingScene::Loading() {
  gameObject()->SetActive(true);
  StartCoroutine(RunProgress());
}

eng::Task UILoadingScene::RunProgress() {
  while (mProgress < kComplete) {
    if (const UIControl* control = mController.Get(); control && mProgress < control->mLoadingProgress) ++mProgress;
    if (uiLoadingProgress) uiLoadingProgress->SetText(std::to_string(mProgress) + "%");
    if (mProgressBar) mProgressBar->SetFillAmount(static_cast<float>(mProgress) / 100.0f);
    co_await eng::NextFixedStep();
  }
  if (mLoadingCompleteCallback) mLoadingCompleteCallback();
  // The screen stays up one more frame after the callback, so what the callback brings up can take
  // its place first.
  co_await eng::NextFrame();
  gameObject()->SetActive(false);
}

}  // namespace game
