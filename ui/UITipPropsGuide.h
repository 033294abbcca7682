#pragma once
#include <string>

#include "engine/core/Object.h"
#include "ui/UIFloatDialog.h"

/// A guide page for one pick-up: "AddBall", "DoubleLife" or "Faker".
namespace game {

class UITipPropsGuide : public UIFloatDialog {
 public:
  eng::Handle<eng::GameObject> mAddBall, mDoubleLife, mFaker;

  /// Shows only the page named by `type`; any other text leaves the pages as they are.
  void Init(const std::string& type);
};

}  // namespace game
