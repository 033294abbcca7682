#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/UIFloatDialog.h"

/// The paid continue after the one-more-chance countdown ran out (classic game): continue for
/// 30 coins, retry, or back home dropping the game. Buttons answer once, after the dialog has
/// fully shown. It also tells how the game went: the floor reached, the best, and a celebration
/// when the game beat the best it started with.
namespace game {

class UIContinue : public UIFloatDialog {
 public:
  static constexpr int32_t kContinuePrice = 30;
  bool mDialogButtonClickReady = false;
  eng::Handle<eng::Text> mFloorText;
  eng::Handle<eng::Text> mBestText;
  /// The new-best badge and its confetti, shown only for a new best.
  eng::Handle<eng::GameObject> mNewBest;
  /// How far the best stood above this game, shown in the badge's place otherwise.
  eng::Handle<eng::Text> mToBestText;

  /// Tells the classic game's story, then shows.
  void Show(bool playAnim) override;
  void AfterShow() override;
  /// The back key is ignored.
  void OnBackKey() override {}

  void Continue();
  void Retry();
  void BackHome();

  /// "Floor  N", "Best  B", and the badge when `newBest`, else how far the best is.
  void SetStory(int32_t floor, int32_t best, bool newBest);
  [[nodiscard]] static std::string FloorLine(int32_t floor);
  [[nodiscard]] static std::string BestLine(int32_t best);
  /// "1 floor short of your best", "12 floors short of your best"; empty when none short.
  [[nodiscard]] static std::string ToBestLine(int32_t floor, int32_t best);
};

}  // namespace game
