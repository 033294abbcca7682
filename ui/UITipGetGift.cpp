/*
 * Fills in the coin gift pop-up for either outcome and refreshes the coin labels as it closes.
 */
#include "ui/UITipGetGift.h"

#include <string>

#include "engine/core/GameObject.h"
#include "ui/UIControl.h"

namespace game {

void UITipGetGift::SetGiftText(int32_t giftnum) {
  const bool hasGift = giftnum != 0;
  if (mGiftBulb) mGiftBulb->SetActive(hasGift);
  if (mTipsNum) mTipsNum->SetText(hasGift ? "x" + std::to_string(giftnum) : "");
  if (mTipsDesc)
    mTipsDesc->SetText(hasGift ? "Congratulations!\nGet Gift!" : "You have already solved it.\nCome back tomorrow!");
}

void UITipGetGift::OKBtn() {
  // Without a controller the labels are left alone, but the pop-up still closes.
  if (UIControl* control = Controller()) control->UpdateCionsState();
  Close(true);
}

}  // namespace game
