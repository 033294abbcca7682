#pragma once
#include <cstdint>

#include "engine/core/Coroutine.h"
#include "engine/tween/Tween.h"
#include "play/PlayField.h"

/// The field of a daily challenge: lays out the floors of one authored level (at most ten at the
/// start, one more per turn), moves the field down one 80-unit floor per turn, scores a combo of
/// the bricks broken in a turn, counts the rows still to come and decides that the level is
/// cleared. Nothing is saved. A scene object of the challenge game screen.
namespace game {

class BoardChallenge : public PlayField {
 public:
  static constexpr int32_t kStartFloors = 10;
  static constexpr int32_t kContinueClearedFloors = 3;
  static constexpr int32_t kScorePerBrick = 10;

  int32_t mCurrentScore = 0;
  int32_t mBreakBrickNumPerShoot = 0;
  IntGridRows mBoardAllBrickList;
  IntGridRows mBoardAllValueList;
  eng::CoroutineHandle mMoveFloorCoroutine;
  eng::CoroutineHandle mFinishedGameCoroutine;

  [[nodiscard]] bool mFinishedGame() const { return finishedGame_; }
  [[nodiscard]] const FieldGrid& Grid() const override { return kChallengeGrid; }

  // Called by the challenge game screen.
  void StartNewGame(const IntGridRows& allBrickList, const IntGridRows& allValueList);
  void ContinueGame(int32_t rowFrom);
  void DestroyAllChild();
  void BricksCutValue();
  void BricksCutRow();
  bool CheckFinishGame();

  // Called by the challenge shooter when the last ball of a turn is back.
  void NextFloor();

  // Reports from the pieces.
  void RemoveBrickItem(int32_t row, int32_t column) override;
  void OnBrickBroken() override { CheckFinishGame(); }
  void AddBallToVolley() override;
  void UpdateCoins() override;
  void CreateFakerBall(NewBall* ball) override;

  /// Floors of the level still to enter the field.
  [[nodiscard]] int32_t GetRemainRow() const;
  [[nodiscard]] int32_t GetCurrentBreakBrickScore() const { return mBreakBrickNumPerShoot * kScorePerBrick; }
  [[nodiscard]] int32_t LevelFloorCount() const { return static_cast<int32_t>(mBoardAllBrickList.size()); }

  // Internal steps.
  void CreateCurrentFloor(const IntRow& floorList, const IntRow& brickValueList);
  void DoCreateCurrentFloor();
  void MoveToCurrentFloor(int32_t floor);
  void UpdateSituation();
  void RemoveRowBrick(int32_t rowFrom, int32_t rowNum);

 protected:
  NewBrick* CreateBrick(int32_t code, int32_t row, int32_t column, int32_t value) override;
  [[nodiscard]] bool KnowsCode(int32_t code) const override;
  [[nodiscard]] int32_t ItemType() const override { return kChallengeItemType; }

 private:
  eng::Task DoMoveToCurrentFloor(int32_t floor);
  eng::Task FinishedGame();
  void StartFinishedGame();
  void ShowState(bool runProgress);
  /// True while a floating dialog is open over the challenge screen.
  [[nodiscard]] static bool ScreenPaused();
  [[nodiscard]] static bool ScreenFinished();

  bool finishedGame_ = false;
  eng::TweenHandle mSlideTween;
};

}  // namespace game
