#include "ui/UITipPayConfirm.h"

#include "save/DataUser.h"
#include "ui/UIControl.h"
#include "ui/UITipNoStars.h"

namespace game {

void UITipPayConfirm::SetData(const std::string& desc, int32_t price, Callback<> confirmCallback) {
  if (mGoodsDesc) mGoodsDesc->SetText(desc);
  if (mPriceText) mPriceText->SetText(std::to_string(price));
  mPrice = price;
  mConfirmCallback = std::move(confirmCallback);
}

void UITipPayConfirm::PayConfirm() {
  if (DataUser::Instance()->GetDataUser().coins < mPrice) {
    UIControl* control = UIControl::gUIControl;
    if (!control) return;
    control->ShowNoStars();
    if (auto* tip = dynamic_cast<UITipNoStars*>(control->uiNoStars.Get()); tip && tip->floatParentDialog.Get() == this)
      tip->mPriceWanted = mPrice;
    return;
  }
  afterCloseCallback = mConfirmCallback;
  Close(true);
}

}  // namespace game
