#pragma once
#include "ui/UIFloatDialog.h"

/// The paid continue after the one-more-chance countdown ran out (classic game): continue for
/// 30 coins, retry, or back home dropping the game. Buttons answer once, after the dialog has
/// fully shown.
namespace game {

class UIContinue : public UIFloatDialog {
 public:
  static constexpr int32_t kContinuePrice = 30;
  bool mDialogButtonClickReady = false;

  void AfterShow() override { mDialogButtonClickReady = true; }
  /// The back key is ignored.
  void OnBackKey() override {}

  void Continue();
  void Retry();
  void BackHome();
};

}  // namespace game
