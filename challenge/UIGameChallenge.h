#pragma once
#include <cstdint>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/UIDialog.h"

/// The screen a daily challenge is played on: starts the chosen day's level on the challenge
/// board and shooter when shown, shows the remaining rows, the score counted up towards the
/// board's and the coins, sells the two props, holds the play while pop-ups are open over it,
/// records the day as completed when the level is cleared and hands over to the result
/// dialogs and the one-more-chance offer. A scene object that lives for the whole run.
namespace game {

class BoardChallenge;
class PlayerChallenge;

class UIGameChallenge : public UIDialog {
 public:
  /// The mode code passed to the pause dialog and the one-more-chance offer.
  static constexpr int32_t kChallengeType = 1;
  static constexpr int32_t kStartBalls = 100;
  /// Points added to the displayed score per physics step while it counts up.
  static constexpr int32_t kCountUpStep = 5;

  eng::Handle<eng::GameObject> mDragGuide;
  eng::Handle<eng::Text> mRemainRow;
  eng::Handle<eng::Text> mScore;
  eng::Handle<eng::Text> mCoin;
  eng::CoroutineHandle mStarProgressCoroutine;
  /// The short wait between the level's end and its result (win dialog or lost game's offer).
  eng::CoroutineHandle mResultWait;
  eng::Handle<BoardChallenge> mBoard;
  eng::Handle<PlayerChallenge> mPlayer;
  int32_t mCurrentScore = 0;
  int32_t mCurrentBallsNum = kStartBalls;
  int32_t gameOverFloorIndex = -1;
  bool mFinishedGame = false;
  /// The level has ended and its result is about to come up: the game takes no pause.
  [[nodiscard]] bool ResultPending() const { return static_cast<bool>(mResultWait); }

  // Dialog hooks.
  void BeforeShow() override;
  void AfterClose() override;
  void SignInFloatSonDialog(UIFloatDialog* floatson) override;
  void SignOutFloatSonDialog(UIFloatDialog* floatson) override;
  void OnBackKey() override;

  // Game.
  void startNewGame();
  void PreSetDataState();
  void UpdateDataState();
  void UpdateState(int32_t currentScore, int32_t remainRow, bool runProgress);
  void ShowGameWin();
  void GameWin();
  void GameOver(int32_t overFloorIndex);
  void ShowGameOver(int32_t overFloorIndex);
  void GameContinue();
  void GameGiveUp();
  void GameRetry();
  void GameBackHome();
  bool CheckGameWin();
  [[nodiscard]] bool GetPauseState() const;
  void ShowDragGuide();
  void CloseDragGuide();

  // Buttons.
  void BricksCutValue();
  void BricksCutRow();
  void BallsSpeedUp();
  void FallDownBalls();
  void PauseGame();

 private:
  eng::Task RunStarProgress(int32_t currentScore);
  eng::Task WaitThen(float seconds, void (UIGameChallenge::*then)());
  eng::Task WaitThenGameOver(int32_t overFloorIndex);
  void SetScoreLabel(int32_t score);
  /// Opens the pay confirmation; once paid, uses the prop on the board and takes the coins.
  void BuyProp(const char* text, int32_t price, void (BoardChallenge::*useProp)());
};

}  // namespace game
