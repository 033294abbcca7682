#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/UIFloatDialog.h"

/// The coin gift: the amount and a message, closed with its OK button.
namespace game {

class UITipGetGift : public UIFloatDialog {
 public:
  eng::Handle<eng::GameObject> mGiftBulb;
  eng::Handle<eng::Text> mTipsNum, mTipsDesc;

  /// 0: no gift picture, the come-back-tomorrow message; otherwise "x" + the amount.
  void SetGiftText(int32_t giftnum);
  /// Refreshes every coin label, then closes.
  void OKBtn();
  /// The back key is ignored.
  void OnBackKey() override {}
};

}  // namespace game
