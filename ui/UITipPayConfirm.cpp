/*
 * Holds one pending purchase: SetData stores its price and callback, and PayConfirm checks the
 * balance before handing that callback to the close.
 */
#include "ui/UITipPayConfirm.h"

#include "save/DataUser.h"
#include "ui/UIControl.h"

namespace game {

void UITipPayConfirm::SetData(const std::string& desc, int32_t price, Callback<> confirmCallback) {
  if (mGoodsDesc) mGoodsDesc->SetText(desc);
  if (mPriceText) mPriceText->SetText(std::to_string(price));
  mPrice = price;
  mConfirmCallback = std::move(confirmCallback);
}

void UITipPayConfirm::PayConfirm() {
  // An exact balance passes: 10 coins cover a price of 10.
  if (DataUser::Instance()->GetDataUser().coins < mPrice) {
    if (UIControl::gUIControl) UIControl::gUIControl->ShowNoStars();
    return;
  }
  afterCloseCallback = mConfirmCallback;
  Close(true);
}

}  // namespace game
