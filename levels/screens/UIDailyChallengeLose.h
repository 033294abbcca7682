#pragma once
#include "ui/UIFloatDialog.h"

/// The pop-up of a lost daily level once the continue offer has run out: the same level again,
/// free, or back to the calendar. The back key does nothing here.
namespace game {

class UIDailyChallengeLose : public UIFloatDialog {
 public:
  void Retry();
  void Quit();
  void OnBackKey() override {}
};

}  // namespace game
