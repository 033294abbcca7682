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

  void BeforeShow() override;
  /// With nothing floating above, the app goes to the background.
  void OnBackKey() override;

  void ShowGame();
  void ShowDailyChallenge();
  void ShowOption();

  /// "Level   N   Checkpoint" for a checkpoint of 2 or more, else empty.
  [[nodiscard]] static std::string CheckpointLine(int32_t checkpoint);
};

}  // namespace game
