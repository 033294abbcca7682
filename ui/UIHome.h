#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/UIDialog.h"

/// The home screen: the checkpoint line, today's date on the daily challenge button, and the
/// buttons that hand over to the classic game, the daily challenge and the options.
namespace game {

class UIHome : public UIDialog {
 public:
  eng::Handle<eng::Text> mCheckpointText;
  eng::Handle<eng::Text> mDailyChallengeDate;
  eng::Handle<eng::GameObject> mDailyChallengeTip;
  /// The player's progress: the best floor reached and the coins.
  eng::Handle<eng::Text> mBestFloor;
  eng::Handle<eng::Text> mCoin;

  void BeforeShow() override;
  /// The coin label from the stored coins.
  void UpdateDataState();
  /// "Best floor  N" once a floor has been reached, else empty.
  [[nodiscard]] static std::string BestFloorLine(int32_t bestScore);
  /// With nothing floating above, the app goes to the background.
  void OnBackKey() override;

  void ShowGame();
  void ShowDailyChallenge();
  void ShowOption();
  /// The rating pop-up (the home screen's "Rate Us" button).
  void ShowRate();

  /// "Level   N   Checkpoint" for a checkpoint of 2 or more, else empty.
  [[nodiscard]] static std::string CheckpointLine(int32_t checkpoint);
};

}  // namespace game
