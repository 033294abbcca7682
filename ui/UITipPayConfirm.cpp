/*
 * Takes the coins at the moment of confirming and leaves the purchase to a callback set for after
 * closing. mPaid and mDelivered tell AfterClose whether the coins must go back.
 */
#include "ui/UITipPayConfirm.h"

#include "engine/services/Log.h"
#include "save/DataUser.h"
#include "ui/GameContext.h"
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
  if (mPaid) return;  // confirmed already: it is closing
  if (Context().User()->GetDataUser().coins < mPrice) {
    UIControl* control = Controller();
    if (!control) return;
    control->ShowNoStars();
    // The price is passed on only when the tip stands directly over this dialog, so a tip opened
    // elsewhere does not close on it.
    if (auto* tip = dynamic_cast<UITipNoStars*>(control->uiNoStars.Get()); tip && tip->floatParentDialog.Get() == this)
      tip->mPriceWanted = mPrice;
    return;
  }
  Context().User()->ReduceCoins(mPrice);
  mPaid = true;
  eng::Handle<UITipPayConfirm> self = this;
  afterCloseCallback = [self, bought = mConfirmCallback] {
    if (self) self->mDelivered = true;
    Callback<> run = bought;
    RunOnce(run);
  };
  Close(true);
}

void UITipPayConfirm::AfterClose() {
  UIFloatDialog::AfterClose();
  if (!mPaid || mDelivered) return;
  // Set before the refund, so a second AfterClose cannot give the coins back twice.
  mDelivered = true;
  Context().User()->AddCoins(mPrice);
  eng::Log::Warning("UITipPayConfirm: the purchase was taken away before it was made; " + std::to_string(mPrice) +
                    " coins given back");
}

}  // namespace game
