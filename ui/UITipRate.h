#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "ui/UIFloatDialog.h"

/// The star rating: five star toggles; switching one on logs the rating and closes.
namespace game {

class UITipRate : public UIFloatDialog {
 public:
  static constexpr size_t kStarCount = 5;
  std::vector<eng::Handle<eng::Toggle>> mStars;
  bool init = false;

  /// Installs the star handlers, only when there are exactly five stars.
  void Init();
  void BeforeShow() override;

  void StarOne(bool isOn) { if (isOn) StarMark(1); }
  void StarTow(bool isOn) { if (isOn) StarMark(2); }
  void StarThree(bool isOn) { if (isOn) StarMark(3); }
  void StarFour(bool isOn) { if (isOn) StarMark(4); }
  void StarFive(bool isOn) { if (isOn) StarMark(5); }
  void StarMark(int32_t n);
};

}  // namespace game
