#pragma once
#include <string>

#include "base/Callback.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/UIFloatDialog.h"

/// Asks to pay `mPrice` coins for something; runs the buyer's callback after closing when the
/// coins suffice, otherwise opens the not-enough-coins tip above itself.
namespace game {

class UITipPayConfirm : public UIFloatDialog {
 public:
  eng::Handle<eng::Text> mGoodsDesc, mPriceText;
  int32_t mPrice = 0;
  Callback<> mConfirmCallback;

  void SetData(const std::string& desc, int32_t price, Callback<> confirmCallback);
  void PayConfirm();
};

}  // namespace game
