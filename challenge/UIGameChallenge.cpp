/*
 * Runs a challenge level from decoding to its result. Showing the screen starts a game, which
 * hands the decoded floors to the board and readies the launcher. The board reports back through
 * UpdateState and ShowGameWin, and the dead line through GameOver. mFinishedGame locks the
 * launcher and freezes the labels, while gameOverFloorIndex holds the row that ended the game, or
 * -1. A retry is a give-up followed by a fresh start.
 */
#include "challenge/UIGameChallenge.h"

#include <optional>
#include <string>

#include "challenge/BoardChallenge.h"
#include "challenge/PlayerChallenge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "levels/DataCalendarChallenge.h"
#include "levels/DataCsvReader.h"
#include "levels/DailyRewardOwed.h"
#include "levels/LevelLayout.h"
#include "play/PropPrices.h"
#include "save/DataStatistics.h"
#include "save/DataUser.h"
#include "ui/DailyChallengeLinks.h"
#include "ui/GameContext.h"
#include "ui/UIControl.h"

namespace game {
namespace {

constexpr float kWinDelaySeconds = 0.5f;
constexpr float kGameOverDelaySeconds = 0.5f;
constexpr const char* kHalveText = "Halve  All  Bricks  Level!";
constexpr const char* kBreakRowText = "Break  Bottom  Row  Bricks!";
constexpr const char* kRemainRowPrefix = "Remain Rows : <size=35>";
constexpr const char* kRemainRowSuffix = "</size>";

void SetLabel(const eng::Handle<eng::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

/// The day's level `control` holds as floors of cell codes and of brick numbers; false (logged)
/// when its texts do not decode or their floors do not pair cell for cell.
bool DecodeChosenLevel(const UIControl* control, IntGridRows& codes, IntGridRows& values) {
  if (!control) return false;
  const DataLevel& level = control->mChallengeLevel;
  DataCsvReader* reader = control->Context().LevelReader();
  std::optional<LevelFloors> decodedCodes = reader->SplitStrAndChangeToListInt(level.brick_type);
  std::optional<LevelFloors> decodedValues = reader->SplitStrAndChangeToListInt(level.brick_value);
  if (!decodedCodes || !decodedValues) {
    eng::Log::Error("Challenge level " + std::to_string(level.level_id) + " cannot be played: its floors do not decode");
    return false;
  }
  std::optional<LevelLayout> layout = PairLevelFloors(level, std::move(*decodedCodes), std::move(*decodedValues));
  if (!layout) return false;
  // The outputs are written only after both texts have decoded and paired, so a failure leaves
  // them as they were passed in.
  codes = std::move(layout->brickTypes);
  values = std::move(layout->brickValues);
  return true;
}

}  // namespace

// ---- Dialog hooks ------------------------------------------------------------------------

void UIGameChallenge::BeforeShow() {
  startNewGame();
  ShowDragGuide();
}

Player* UIGameChallenge::ScreenPlayer() const { return mPlayer.Get(); }

// The board's move and win coroutines poll this and hold back until the dialogs are closed.
bool UIGameChallenge::GetPauseState() const { return LiveFloatSonCount() > 0; }

// ---- Start and the labels ----------------------------------------------------------------

void UIGameChallenge::startNewGame() {
  PreSetDataState();
  // A count-up or delayed result from the previous game would otherwise write to the new labels or
  // open its dialog over the new game.
  mStarProgressCoroutine.Stop();
  mResultWait.Stop();
  gameOverFloorIndex = -1;
  // Cleared before the board starts, because UpdateState returns at once while it is set and the
  // opening slide would be abandoned.
  mFinishedGame = false;
  mCurrentBallsNum = kStartBalls;
  IntGridRows codes, values;
  if (!DecodeChosenLevel(Controller(), codes, values)) {
    // Nothing to play: an empty field that cannot be won, left through the pause dialog.
    mFinishedGame = true;
    if (mBoard) mBoard->DestroyAllChild();
    return;
  }
  if (mBoard) mBoard->StartNewGame(codes, values);
  if (mPlayer) mPlayer->StarNewGame();
  Context().Statistics()->StartGame();
}

void UIGameChallenge::PreSetDataState() {
  mCurrentScore = 0;
  if (mRemainRow) {
    mRemainRow->gameObject()->SetActive(true);
    mRemainRow->SetText(std::string(kRemainRowPrefix) + kRemainRowSuffix);
  }
  SetLabel(mScore, "0");
  UpdateDataState();
}

// With runProgress the label climbs from the number now shown, so a new target in mid-count
// carries on from there; without it the score jumps straight to the value. The row label is hidden
// at zero.
void UIGameChallenge::UpdateState(int32_t currentScore, int32_t remainRow, bool runProgress) {
  if (mFinishedGame) return;
  if (mRemainRow) {
    mRemainRow->gameObject()->SetActive(remainRow > 0);
    if (remainRow > 0) mRemainRow->SetText(kRemainRowPrefix + std::to_string(remainRow) + kRemainRowSuffix);
  }
  if (runProgress) {
    mStarProgressCoroutine.Stop();
    mStarProgressCoroutine = StartCoroutine(RunStarProgress(currentScore));
  } else {
    mCurrentScore = currentScore;
    SetScoreLabel(mCurrentScore);
  }
}

void UIGameChallenge::SetScoreLabel(int32_t score) { SetLabel(mScore, std::to_string(score)); }

// mCurrentScore is the number on display and trails the board's score while this runs. A target
// that is not above it changes nothing.
eng::Task UIGameChallenge::RunStarProgress(int32_t currentScore) {
  while (mCurrentScore < currentScore) {
    mCurrentScore += kCountUpStep;
    SetScoreLabel(mCurrentScore);
    co_await eng::NextFixedStep();
  }
}

// ---- Win, game over, continue and leaving ------------------------------------------------

void UIGameChallenge::ShowGameWin() {
  // Set first, so the launcher stays locked and later score reports are ignored during the delay
  // before the dialog.
  mFinishedGame = true;
  // Recorded before the dialog: leaving during the delay keeps the day completed.
  if (UIControl* control = Controller())
    Context().Calendar()->CompleteDate(control->mDailyChallengeCalendarPageIndex, control->mDailyChallengeDate);
  // Noted before the delay as well: giving up stops mResultWait and so cancels the dialog, but not
  // the reward.
  daily_reward::Owe(daily_reward::kReward);
  mResultWait = StartCoroutine(WaitThen(kWinDelaySeconds, &UIGameChallenge::GameWin));
}

void UIGameChallenge::GameWin() {
  if (UIControl* control = Controller()) control->ShowChallengeWin(mCurrentScore);
}

void UIGameChallenge::GameOver(int32_t overFloorIndex) {
  // The row is kept for GameContinue, and props stay off sale until it is -1 again.
  gameOverFloorIndex = overFloorIndex;
  if (UIControl* control = Controller()) control->ShowOneMoreChance(kChallengeType);
}

void UIGameChallenge::ShowGameOver(int32_t overFloorIndex) {
  mResultWait = StartCoroutine(WaitThenGameOver(overFloorIndex));
}

void UIGameChallenge::GameContinue() {
  // Without a pending game over there is no row to clear from. The index is reset only after the
  // board has used it.
  if (gameOverFloorIndex == -1) return;
  if (mBoard) mBoard->ContinueGame(gameOverFloorIndex);
  gameOverFloorIndex = -1;
}

// Stopping both coroutines keeps a score count or a delayed result from running on after the field
// is emptied. mFinishedGame is left alone here; startNewGame resets it.
void UIGameChallenge::GameGiveUp() {
  CloseDragGuide();
  gameOverFloorIndex = -1;
  if (mBoard) mBoard->DestroyAllChild();
  if (mPlayer) mPlayer->DestroyAllBalls();
  mStarProgressCoroutine.Stop();
  mResultWait.Stop();
}

void UIGameChallenge::GameRetry() {
  GameGiveUp();
  startNewGame();
}

void UIGameChallenge::GameBackHome() { GameGiveUp(); }

UIDialog* UIGameChallenge::LeaveTarget(bool saveProgress) const {
  // Leaving without saving leads to the daily challenge screen, or to null when there is no
  // controller.
  if (saveProgress) return PlayScreen::LeaveTarget(saveProgress);
  const UIControl* control = Controller();
  return control ? DailyChallengeScreen(*control) : nullptr;
}

void UIGameChallenge::ShowLostOffer() {
  if (UIControl* control = Controller()) control->ShowChallengeLose();
}

// More than a question: on a cleared field this also latches the board's win flag.
bool UIGameChallenge::CheckGameWin() { return mBoard && mBoard->CheckFinishGame(); }

eng::Task UIGameChallenge::WaitThen(float seconds, void (UIGameChallenge::*then)()) {
  // Stopping the coroutine during this wait drops the call to `then`, which is how leaving or
  // restarting cancels a pending result.
  co_await eng::WaitForSeconds(seconds);
  (this->*then)();
}

eng::Task UIGameChallenge::WaitThenGameOver(int32_t overFloorIndex) {
  co_await eng::WaitForSeconds(kGameOverDelaySeconds);
  GameOver(overFloorIndex);
}

// ---- Buttons -----------------------------------------------------------------------------

bool UIGameChallenge::PropsOnSale() const {
  // Nothing is sold on a cleared field or while a game over awaits its answer.
  return mBoard && !mBoard->CheckFinishGame() && gameOverFloorIndex == -1;
}

void UIGameChallenge::BricksCutValue() {
  // The board is tested inside the callback, so the check is made when the effect runs and not
  // when the button is pressed.
  BuyProp(kHalveText, kHalvePrice, [this] {
    if (mBoard) mBoard->BricksCutValue();
  });
}

void UIGameChallenge::BricksCutRow() {
  BuyProp(kBreakRowText, kBreakRowPrice, [this] {
    if (mBoard) mBoard->BricksCutRow();
  });
}

}  // namespace game
