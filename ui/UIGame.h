#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Text.h"
#include "play/ClassicFieldOwner.h"
#include "play/FieldLinks.h"
#include "ui/PlayScreen.h"

/// The screen of the endless classic mode: owns the board and the shooter, starts or resumes a
/// game when shown, shows score, best score, coins and the three banners, sells the two props,
/// reacts to game over and carries out continue, retry, back home and give up; saves the game
/// and records the checkpoint it starts from. Its board, shooter and deadline reach it as their
/// ClassicFieldOwner, which holds the board, the shooter and the volley's ball count.
namespace game {

class UIGame : public PlayScreen, public ClassicFieldOwner {
 public:
  /// The mode code of the classic game, passed to the pause and one-more-chance dialogs.
  static constexpr int32_t kClassicType = game::kClassicType;

  eng::Handle<eng::TweenClip> mCheckpointAnim;
  eng::Handle<eng::TweenClip> mResumeChallengeAnim;
  eng::Handle<eng::TweenClip> mStartCheckpointAnim;
  eng::Handle<eng::Text> mStartCheckpointText;
  eng::Handle<eng::Text> mBestScore;
  /// The best score when this game (or its resumption) started.
  int32_t mBestBeforeGame = 0;

  [[nodiscard]] int32_t ModeType() const override { return kClassicType; }

  // Dialog hooks.
  void BeforeShow() override;
  void AfterShow() override;
  void AfterClose() override;

  // Called by the field and the dialogs.
  void UpdateState(int32_t currentFloor) override;
  void ShowCheckPoint() override;
  void ShowResumeChallenge() override;
  void ShowStartCheckpoint(int32_t checkpoint) override;
  void GameOver(int32_t overFloorIndex) override;
  void UpdateDataState() override { PlayScreen::UpdateDataState(); }
  void CloseDragGuide() override { PlayScreen::CloseDragGuide(); }
  void GameContinue() override;
  void GameGiveUp();
  void GameRetry() override;
  void GameBackHome(bool saveProgress);
  void LeaveGame(bool saveProgress) override { GameBackHome(saveProgress); }
  /// The paid continue, once the one-more-chance offer has run out.
  void ShowLostOffer() override;
  [[nodiscard]] int32_t GetCurrentFloor() const;
  /// Whether this game has gone past the best it started with.
  [[nodiscard]] bool IsNewBest() const { return mCurrentScore > mBestBeforeGame; }

  // Button handlers (the pause, speed-up and recall are the base's).
  void BricksCutValue();
  void BricksCutRow();

  void ResetDataState();
  void startNewGame();

 protected:
  [[nodiscard]] Player* ScreenPlayer() const override;

 private:
  enum BannerIndex : size_t { kCheckpointBanner, kResumeBanner, kStartBanner, kBannerCount };
  static_assert(kBannerCount <= kMaxBanners);
  /// Stops the banners' sequences and puts every banner back out of sight.
  void PutAwayBanners();
};

}  // namespace game
