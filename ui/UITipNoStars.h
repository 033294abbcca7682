#pragma once
#include "ui/UIFloatDialog.h"

/// Not enough coins: offers a rewarded video that pays a 10-coin gift.
namespace game {

class UITipNoStars : public UIFloatDialog {
 public:
  void WatchAd();
};

}  // namespace game
