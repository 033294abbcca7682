#pragma once

#include "base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "play/PlayField.h"

/// The classic play field: every floor of the endless game (seven cells each), generated at
/// random after every turn, moved down floor by floor, kept as two parallel grids (cell codes and
/// brick numbers) that are saved after every turn and from which a saved game is rebuilt.
namespace game {

class Board : public PlayField {
 public:
  static constexpr int kColumns = kClassicGrid.columns;
  static constexpr float kCellSize = kClassicGrid.cellSize;  // canvas units
  static constexpr float kStartAnchoredY = kClassicGrid.startAnchoredY;

  int32_t mLastFloorBrickNum = 0;

  [[nodiscard]] const FieldGrid& Grid() const override { return kClassicGrid; }

  // Game start and turn.
  void StartCheckPointNewGame(int32_t checkPoint);
  void StartNewGame(const IntGridRows& boardBrickList, const IntGridRows& boardValueList);
  void NextFloor();
  void ContinueGame(int32_t rowFrom);
  void BricksCutValue();
  void BricksCutRow();
  void SaveProgress();
  void DestroyAllChild();
  [[nodiscard]] int32_t GetCurrentFloor() const { return mCurrentFloorIndex; }
  bool ShowCheckPoint();

  // Reports from the pieces that reach the classic screen and shooter.
  void OnBrickBroken() override;
  void AddBallToVolley() override;
  void UpdateCoins() override;
  void CreateFakerBall(NewBall* ball) override;

  // Internal steps.
  void DoCreateCurrentFloor();
  [[nodiscard]] IntRow GetFloorList();
  [[nodiscard]] IntRow GetFloorValueList(const IntRow& floorList);
  void AddBricks(IntRow& floorList);
  void AddTools(IntRow& floorList);
  [[nodiscard]] int32_t GetRandomBrickNum();
  void CreateCurrentFloor(const IntRow& floorList, const IntRow& brickValueList);
  void MoveToCurrentFloor(int32_t floor, Callback<> finishCallback);
  void UpdateSituation();
  void RemoveRowBrick(int32_t rowFrom, int32_t rowNum);
  [[nodiscard]] int32_t GetCurrentFloorBrickNum() const;

  // First-time guide counters: true exactly once per installation.
  bool showAddBallGuide();
  bool showDoubleLifeGuide();
  bool showFakerGuide();

 protected:
  NewBrick* CreateBrick(int32_t code, int32_t row, int32_t column, int32_t value) override;
  [[nodiscard]] bool KnowsCode(int32_t code) const override;
  [[nodiscard]] int32_t ItemType() const override { return kClassicType; }

 private:
  void InsertIntoFloorList(IntRow& floorList, int32_t toolId);
  eng::Task DoWaitFor(float time, Callback<> cb);
  /// Start position, empty lists, no pending slide of an earlier game.
  void ResetField();

  eng::CoroutineHandle mPendingSlide;  // the pause before the next floor's slide
  eng::TweenHandle mSlideTween;
};

}  // namespace game
