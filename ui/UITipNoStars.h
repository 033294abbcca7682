#pragma once
#include <cstdint>

#include "ui/UIFloatDialog.h"

/// Not enough coins: offers a rewarded video that pays a 10-coin gift. Opened in front of a
/// purchase, it steps aside once the player's coins cover that purchase's price (the gift's tip
/// closed), so the purchase goes on to its confirmation.
namespace game {

class UITipNoStars : public UIFloatDialog {
 public:
  /// The price of the purchase it stands in front of; 0 when it stands in front of none.
  int32_t mPriceWanted = 0;

  void WatchAd();
  void Update() override;
};

}  // namespace game
