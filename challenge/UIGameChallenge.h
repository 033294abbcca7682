#pragma once
#include <cstdint>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/PlayScreen.h"

/// The screen a daily challenge is played on: starts the chosen day's level on the challenge
/// board and shooter when shown, shows the remaining rows, the score counted up towards the
/// board's and the coins, sells the two props, holds the play while pop-ups are open over it,
/// records the day as completed when the level is cleared and hands over to the result
/// dialogs and the one-more-chance offer. A scene object that lives for the whole run; what it
/// shares with the classic screen is PlayScreen's.
namespace game {

class BoardChallenge;
class PlayerChallenge;

class UIGameChallenge : public PlayScreen {
 public:
  /// The mode code passed to the pause dialog and the one-more-chance offer.
  static constexpr int32_t kChallengeType = 1;
  static constexpr int32_t kStartBalls = 100;
  /// Points added to the displayed score per physics step while it counts up.
  static constexpr int32_t kCountUpStep = 5;

  eng::Handle<eng::Text> mRemainRow;
  eng::CoroutineHandle mStarProgressCoroutine;
  /// The short wait between the level's end and its result (win dialog or lost game's offer).
  eng::CoroutineHandle mResultWait;
  eng::Handle<BoardChallenge> mBoard;
  eng::Handle<PlayerChallenge> mPlayer;
  int32_t mCurrentBallsNum = kStartBalls;
  bool mFinishedGame = false;
  /// The level has ended and its result is about to come up: the game takes no pause.
  [[nodiscard]] bool ResultPending() const { return static_cast<bool>(mResultWait); }

  [[nodiscard]] int32_t ModeType() const override { return kChallengeType; }

  // Dialog hooks.
  void BeforeShow() override;

  // Game.
  void startNewGame();
  void PreSetDataState();
  void UpdateState(int32_t currentScore, int32_t remainRow, bool runProgress);
  void ShowGameWin();
  void GameWin();
  void GameOver(int32_t overFloorIndex);
  void ShowGameOver(int32_t overFloorIndex);
  void GameContinue() override;
  void GameGiveUp();
  void GameRetry() override;
  void GameBackHome();
  void LeaveGame(bool /*saveProgress*/) override { GameBackHome(); }
  /// Backing home keeps nothing of a daily challenge; quitting it goes back to its calendar.
  [[nodiscard]] UIDialog* LeaveTarget(bool saveProgress) const override;
  /// The lose dialog, once the one-more-chance offer has run out.
  void ShowLostOffer() override;
  bool CheckGameWin();
  [[nodiscard]] bool GetPauseState() const;

  // Buttons (the pause, speed-up and recall are the base's).
  void BricksCutValue();
  void BricksCutRow();

 protected:
  [[nodiscard]] Player* ScreenPlayer() const override;
  /// Not once the level is over, won or lost.
  [[nodiscard]] bool PropsOnSale() const override;
  /// Not once the level is over.
  [[nodiscard]] bool ResumesUnderPopups() const override { return !mFinishedGame; }
  /// A pause's Retry or Quit during the result's wait would have the result come up over a fresh
  /// level or the calendar.
  [[nodiscard]] bool MayPause() const override { return !ResultPending(); }

 private:
  eng::Task RunStarProgress(int32_t currentScore);
  eng::Task WaitThen(float seconds, void (UIGameChallenge::*then)());
  eng::Task WaitThenGameOver(int32_t overFloorIndex);
  void SetScoreLabel(int32_t score);
};

}  // namespace game
