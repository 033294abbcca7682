#pragma once
#include "base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

/// The loading screen of the start-up: a percentage that climbs one point per physics step
/// towards the start-up's progress, and at 100 % hands over and hides itself.
namespace game {

class UIControl;

class UILoadingScene : public eng::Component {
 public:
  eng::Handle<eng::Text> uiLoadingProgress;
  /// A bar that fills with the percentage shown (optional).
  eng::Handle<eng::Image> mProgressBar;
  int32_t mProgress = 0;
  Callback<> mLoadingCompleteCallback;
  /// The controller whose start-up progress the screen climbs towards; set by it before Loading.
  eng::Handle<UIControl> mController;

  /// Shows the loading screen and starts the climb.
  void Loading();

 private:
  eng::Task RunProgress();
};

}  // namespace game
