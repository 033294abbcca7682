/*
 * Builds a level's field floor by floor from the stored grids, with mCurrentFloorIndex marking how
 * far the level has advanced. StartNewGame has to come first, since it stores those grids. After a
 * turn the launcher calls NextFloor, which adds a floor and starts the coroutine that slides the
 * field, while pieces report removed bricks for scoring. A cleared level latches finishedGame_,
 * and a second coroutine then tells the screen, which also receives the score and remaining rows.
 */
#include "challenge/BoardChallenge.h"

#include <algorithm>

#include "challenge/ChallengeLinks.h"
#include "challenge/PlayerChallenge.h"
#include "challenge/UIGameChallenge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "play/CellCodes.h"
#include "play/FieldLinks.h"
#include "play/NewBrick.h"

namespace game {
namespace {
constexpr float kOneFloorWaitSeconds = 0.3f;
constexpr float kOneFloorSlideSeconds = 0.2f;
constexpr float kManyFloorsSlideSeconds = 0.5f;
}  // namespace

// ---- Start, turns and the end of a game --------------------------------------------------

void BoardChallenge::StartNewGame(const IntGridRows& allBrickList, const IntGridRows& allValueList) {
  finishedGame_ = false;
  mBoardAllBrickList = allBrickList;
  mBoardAllValueList = allValueList;
  // Work left from the previous game is stopped before the field is put back, or an old slide
  // could move the new field.
  mMoveFloorCoroutine.Stop();
  mFinishedGameCoroutine.Stop();
  mSlideTween.Kill();
  transform().SetAnchoredPosition({0, kChallengeGrid.startAnchoredY});
  ResetLists();
  mCurrentFloorIndex = 0;
  // A 25-floor level starts with floors 0 to 9 and the index at 9; a 4-floor level gets all four
  // and ends at 3.
  for (int32_t i = 0; i < kStartFloors && i < LevelFloorCount(); ++i) {
    mCurrentFloorIndex = i;
    DoCreateCurrentFloor();
  }
  mCurrentScore = 0;
  mBreakBrickNumPerShoot = 0;
  MoveToCurrentFloor(mCurrentFloorIndex + 1);
  ShowState(false);
}

// The index goes on rising after the last floor, so the field still moves down with nothing new
// added. If a brick broken during the turn already latched the win, no floor is added and the win
// sequence starts directly.
void BoardChallenge::NextFloor() {
  if (!finishedGame_) {
    mCurrentFloorIndex += 1;
    if (mCurrentFloorIndex < LevelFloorCount()) DoCreateCurrentFloor();
    MoveToCurrentFloor(1);
    ShowState(true);
    if (mCurrentFloorIndex < LevelFloorCount() - 1 || !CheckFinishGame()) return;
  }
  StartFinishedGame();
}

void BoardChallenge::ContinueGame(int32_t rowFrom) {
  RemoveRowBrick(rowFrom, kContinueClearedFloors);
  // No floor move follows a continue, so the pieces' state is refreshed here.
  UpdateSituation();
}

void BoardChallenge::DestroyAllChild() {
  mMoveFloorCoroutine.Stop();
  mFinishedGameCoroutine.Stop();
  mSlideTween.Kill();
  ClearPieces();
  ResetLists();
}

void BoardChallenge::BricksCutValue() {
  ForEachLiveBrick([](NewBrick& brick) { brick.CutValue(); });
}

void BoardChallenge::BricksCutRow() {
  const int32_t lowest = LowestFloorWithBrick();
  if (lowest >= 0) RemoveRowBrick(lowest, 1);
}

// Won only when the last floor has entered and no brick is left. This latches the flag but does
// not start the win sequence; NextFloor and RemoveRowBrick do that.
bool BoardChallenge::CheckFinishGame() {
  if (finishedGame_) return true;
  if (mCurrentFloorIndex < LevelFloorCount() - 1) return false;
  if (LowestFloorWithBrick() >= 0) return false;
  finishedGame_ = true;
  return true;
}

// With 25 floors and the index at 9, 15 remain. The clamp covers the turns in which the index has
// passed the last floor.
int32_t BoardChallenge::GetRemainRow() const { return std::max(0, LevelFloorCount() - (mCurrentFloorIndex + 1)); }

// ---- Reports from the pieces -------------------------------------------------------------

void BoardChallenge::RemoveBrickItem(int32_t row, int32_t column) {
  const bool brickStands = row >= 0 && column >= 0 && row < static_cast<int32_t>(mAllBricks.size()) &&
                           column < static_cast<int32_t>(mAllBricks[row].size()) && mAllBricks[row][column];
  // Tested before the base class handles the removal, so items and empty cells score nothing. The
  // multiplier grows within a turn: three bricks give 10 + 20 + 30 = 60 points.
  if (brickStands) {
    mBreakBrickNumPerShoot += 1;
    mCurrentScore += kScorePerBrick * mBreakBrickNumPerShoot;
    ShowState(true);
  }
  PlayField::RemoveBrickItem(row, column);
}

void BoardChallenge::AddBallToVolley() {
  if (UIGameChallenge* screen = ChallengeScreen()) screen->mCurrentBallsNum += 1;
}

void BoardChallenge::UpdateCoins() {
  if (UIGameChallenge* screen = ChallengeScreen()) screen->UpdateDataState();
}

void BoardChallenge::CreateFakerBall(NewBall* ball) {
  if (PlayerChallenge* player = ChallengePlayer()) player->CreateFakerBall(ball);
}

// ---- Floors ------------------------------------------------------------------------------

void BoardChallenge::CreateCurrentFloor(const IntRow& floorList, const IntRow& brickValueList) {
  CreateFloorPieces(floorList, brickValueList);
}

void BoardChallenge::DoCreateCurrentFloor() {
  const auto i = static_cast<size_t>(mCurrentFloorIndex);
  // A negative index becomes a huge unsigned number and is turned away here as well.
  if (i >= mBoardAllBrickList.size()) return;
  CreateCurrentFloor(mBoardAllBrickList[i], i < mBoardAllValueList.size() ? mBoardAllValueList[i] : IntRow{});
}

NewBrick* BoardChallenge::CreateBrick(int32_t code, int32_t row, int32_t column, int32_t value) {
  const int32_t shape = cell::BrickTemplateOf(code);
  // A code without a brick template, or a value below 1, yields no brick.
  if (shape < 0 || value < 1) return nullptr;
  NewBrick* brick = NewBrick::Create(shape);
  if (brick) brick->Init(mBrickParent.Get(), row, column, value);
  return brick;
}

bool BoardChallenge::KnowsCode(int32_t code) const { return code >= cell::kLowestCode && code <= cell::kHighestCode; }

// ---- Moving the field --------------------------------------------------------------------

void BoardChallenge::MoveToCurrentFloor(int32_t floor) {
  mMoveFloorCoroutine.Stop();
  mMoveFloorCoroutine = StartCoroutine(DoMoveToCurrentFloor(floor));
}

eng::Task BoardChallenge::DoMoveToCurrentFloor(int32_t floor) {
  if (floor == 1) co_await eng::WaitForSeconds(kOneFloorWaitSeconds);
  while (ScreenPaused()) co_await eng::NextFrame();
  // Checked after the waits, because the game may have ended while a dialog held the move back.
  if (ScreenFinished()) co_return;
  mBreakBrickNumPerShoot = 0;
  SetAllBrickCollider(true);
  UpdateSituation();
  // Down is negative y, and the target is taken from the position at this moment: three floors of
  // 80 units lower it by 240.
  const float targetY = transform().anchoredPosition().y - kChallengeGrid.cellSize * static_cast<float>(floor);
  if (floor == 1)
    mSlideTween = eng::tween::AnchorPosY(gameObject(), targetY, kOneFloorSlideSeconds, eng::Ease::OutBack);
  else
    mSlideTween = eng::tween::AnchorPosY(gameObject(), targetY, kManyFloorsSlideSeconds, eng::kDefaultEase);
}

void BoardChallenge::UpdateSituation() { UpdatePiecesState(); }

void BoardChallenge::RemoveRowBrick(int32_t rowFrom, int32_t rowNum) {
  BreakFloors(rowFrom, rowNum);
  // The combo starts over after a clearing, so the next brick broken scores 10 again.
  mBreakBrickNumPerShoot = 0;
  ShowState(true);
  if (CheckFinishGame()) StartFinishedGame();
}

// ---- Level cleared -----------------------------------------------------------------------

void BoardChallenge::StartFinishedGame() {
  mFinishedGameCoroutine.Stop();
  mFinishedGameCoroutine = StartCoroutine(FinishedGame());
}

eng::Task BoardChallenge::FinishedGame() {
  while (ScreenPaused()) co_await eng::NextFrame();
  // ShowGameWin sets the screen's finished flag, so a second run stops here and does not record
  // the win again. The last ShowState has to come before that call, since the screen ignores
  // updates once finished.
  if (ScreenFinished()) co_return;
  ShowState(true);
  if (UIGameChallenge* screen = ChallengeScreen()) screen->ShowGameWin();
}

void BoardChallenge::ShowState(bool runProgress) {
  if (UIGameChallenge* screen = ChallengeScreen()) screen->UpdateState(mCurrentScore, GetRemainRow(), runProgress);
}

bool BoardChallenge::ScreenPaused() {
  UIGameChallenge* screen = ChallengeScreen();
  return screen && screen->GetPauseState();
}

bool BoardChallenge::ScreenFinished() {
  UIGameChallenge* screen = ChallengeScreen();
  return screen && screen->mFinishedGame;
}

}  // namespace game
