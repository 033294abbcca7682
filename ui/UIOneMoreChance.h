#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "play/FieldLinks.h"
#include "ui/UIFloatDialog.h"

/// The offer after a lost game: five seconds (250 physics steps) to watch a rewarded video and
/// go on; held while a tip floats above it. When it runs out the classic game offers a paid
/// continue and the challenge game its loss dialog.
namespace game {

class UIOneMoreChance : public UIFloatDialog {
 public:
  static constexpr int kCountDownSteps = 250;
  static constexpr int kStepsPerSecond = 50;
  static constexpr double kStartDelaySeconds = 0.5;

  eng::Handle<eng::Text> mCountDownTime;
  eng::Handle<eng::Image> mRingImage;
  int32_t mSeconds = 5;
  eng::CoroutineHandle mCountDownTimeCoroutine;
  bool mPauseCountDownTime = false;
  int32_t mType = kClassicType;

  void SetType(int32_t type) { mType = type; }
  void BeforeShow() override;
  void AfterShow() override;
  void SignInFloatSonDialog(UIFloatDialog* floatson) override;
  void SignOutFloatSonDialog(UIFloatDialog* floatson) override;
  /// The back key is ignored.
  void OnBackKey() override {}

  void WatchAd();

 private:
  eng::Task CountDown();
};

}  // namespace game
