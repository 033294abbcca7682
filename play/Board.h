#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "ui/Callback.h"

/// The classic play field: every floor of the endless game (seven cells each), generated at
/// random after every turn, moved down floor by floor, kept as two parallel grids (cell codes and
/// brick numbers) that are saved after every turn and from which a saved game is rebuilt.
namespace game {

class NewBrick;
class NewDoubleLife;
class NewFaker;
class NewRowlaser;
class NewColumnLaser;
class NewCrossLaser;

using IntRow = std::vector<int32_t>;
using IntGridRows = std::vector<IntRow>;

class Board : public eng::Component {
 public:
  static constexpr int kColumns = 7;
  static constexpr float kCellSize = 100;      // canvas units
  static constexpr float kStartAnchoredY = 790;

  eng::Handle<eng::GameObject> mBrickParent;
  int32_t mCurrentFloorIndex = 0;
  int32_t mLastFloorBrickNum = 0;
  IntGridRows mBoardBrickList;
  IntGridRows mBoardValueList;
  std::vector<std::vector<eng::Handle<NewBrick>>> mAllBricks;
  std::vector<eng::Handle<NewDoubleLife>> mDoubleLifeList;
  std::vector<eng::Handle<NewFaker>> mFakerList;
  std::vector<eng::Handle<NewRowlaser>> mRowLaserList;
  std::vector<eng::Handle<NewColumnLaser>> mColumnLaserList;
  std::vector<eng::Handle<NewCrossLaser>> mCrossLaserList;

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

  // Cell updates from the pieces.
  void RemoveBrickItem(int32_t row, int32_t column);
  void RemoveOtherItem(int32_t row, int32_t column);
  void UpdateBrickValue(int32_t row, int32_t column);
  void SetBrickValue(int32_t row, int32_t column, int32_t value);

  // Laser queries: live bricks.
  [[nodiscard]] std::vector<NewBrick*> GetRowBricks(int32_t rowIndex);
  [[nodiscard]] std::vector<NewBrick*> GetColumnBricks(int32_t columnIndex);
  [[nodiscard]] std::vector<NewBrick*> GetCrossBricks(int32_t rowIndex, int32_t columnIndex);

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
  void UpdateDoubleLifesState();
  void UpdateFakersState();
  void UpdateRowLasersState();
  void UpdateColumnLasersState();
  void UpdateCrossLasersState();
  void UpdateAllBrickWarningState();
  void SetAllBrickCollider(bool isOn);
  void RemoveRowBrick(int32_t rowFrom, int32_t rowNum);
  [[nodiscard]] int32_t GetCurrentFloorBrickNum() const;

  // First-time guide counters: true exactly once per installation.
  bool showAddBallGuide();
  bool showDoubleLifeGuide();
  bool showFakerGuide();

 private:
  void InsertIntoFloorList(IntRow& floorList, int32_t toolId);
  eng::Task DoWaitFor(float time, Callback<> cb);

  [[nodiscard]] bool HasCell(int32_t row, int32_t column) const;
  /// Live bricks of a column in the newest nine floors, oldest first, without floor `skippedRow`.
  [[nodiscard]] std::vector<NewBrick*> GetColumnBricksExcept(int32_t columnIndex, int32_t skippedRow);
  /// Every live brick, floors from 0 up, columns 0 to 6; safe when `fn` breaks bricks.
  void ForEachLiveBrick(const std::function<void(NewBrick&)>& fn);
  void ResetLists();
  /// Start position, empty lists, no pending slide of an earlier game.
  void ResetField();

  eng::CoroutineHandle mPendingSlide;  // the pause before the next floor's slide
  eng::TweenHandle mSlideTween;
};

}  // namespace game
