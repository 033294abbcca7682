#pragma once
#include <array>
#include <string>

#include "engine/core/Coroutine.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Text.h"
#include "play/FieldLinks.h"
#include "ui/UIDialog.h"

/// The screen of the endless classic mode: owns the board and the shooter, starts or resumes a
/// game when shown, shows score, best score, coins and the three banners, sells the two props,
/// reacts to game over and carries out continue, retry, back home and give up.
namespace game {

class Board;
class Player;

class UIGame : public UIDialog {
 public:
  /// The mode code of the classic game, passed to the pause and one-more-chance dialogs.
  static constexpr int32_t kClassicType = game::kClassicType;

  eng::Handle<eng::GameObject> mDragGuide;
  eng::Handle<eng::TweenClip> mCheckpointAnim;
  eng::Handle<eng::TweenClip> mResumeChallengeAnim;
  eng::Handle<eng::TweenClip> mStartCheckpointAnim;
  eng::Handle<eng::Text> mStartCheckpointText;
  eng::Handle<eng::Text> mScore;
  eng::Handle<eng::Text> mBestScore;
  eng::Handle<eng::Text> mCoin;
  eng::Handle<Board> mBoard;
  eng::Handle<Player> mPlayer;
  int32_t mCurrentBallsNum = 1;
  int32_t gameOverFloorIndex = -1;
  int32_t mCurrentScore = 0;
  /// The best score when this game (or its resumption) started.
  int32_t mBestBeforeGame = 0;

  // Dialog hooks.
  void BeforeShow() override;
  void AfterShow() override;
  void AfterClose() override;
  void SignInFloatSonDialog(UIFloatDialog* floatson) override;
  void SignOutFloatSonDialog(UIFloatDialog* floatson) override;
  void OnBackKey() override;

  // Called by the field and the dialogs.
  void UpdateState(int32_t currentFloor);
  void UpdateDataState();
  void ShowCheckPoint();
  void ShowResumeChallenge();
  void ShowStartCheckpoint(int32_t checkpoint);
  void GameOver(int32_t overFloorIndex);
  void CloseDragGuide();
  void GameContinue();
  void GameGiveUp();
  void GameRetry();
  void GameBackHome(bool saveProgress);
  [[nodiscard]] int32_t GetCurrentFloor() const;
  /// Whether this game has gone past the best it started with.
  [[nodiscard]] bool IsNewBest() const { return mCurrentScore > mBestBeforeGame; }

  // Button handlers.
  void PauseGame();
  void BricksCutValue();
  void BricksCutRow();
  void BallsSpeedUp();
  void FallDownBalls();

  void ResetDataState();
  void startNewGame();

 private:
  enum BannerIndex : size_t { kCheckpointBanner, kResumeBanner, kStartBanner, kBannerCount };
  /// Restarts a banner's pop, hold and return (an earlier showing of it stops).
  void PlayBannerOf(size_t index, eng::Handle<eng::TweenClip> banner);
  /// Stops the banners' sequences and puts every banner back out of sight.
  void PutAwayBanners();
  std::array<eng::CoroutineHandle, kBannerCount> mBannerCoroutines;

  /// Opens the pay-confirm dialog; once paid, uses the prop on the board and takes the coins.
  void BuyProp(const char* text, int32_t price, void (Board::*useProp)());
};

}  // namespace game
