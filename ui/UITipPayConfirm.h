#pragma once
#include <string>

#include "base/Callback.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/UIFloatDialog.h"

/// Asks to pay `mPrice` coins for something. When the coins suffice, confirming takes them and the
/// buyer's callback runs after closing; otherwise the not-enough-coins tip opens above it. A paid
/// confirmation taken away before its callback ran (a lost game's offer replacing it) gives the
/// coins back.
namespace game {

class UITipPayConfirm : public UIFloatDialog {
 public:
  eng::Handle<eng::Text> mGoodsDesc, mPriceText;
  int32_t mPrice = 0;
  Callback<> mConfirmCallback;

  void SetData(const std::string& desc, int32_t price, Callback<> confirmCallback);
  void PayConfirm();
  void AfterClose() override;

 private:
  bool mPaid = false;
  bool mDelivered = false;
};

}  // namespace game
