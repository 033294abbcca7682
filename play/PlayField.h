#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "play/FieldContext.h"
#include "play/FieldGrid.h"

/// What every board shares: the grids of cell codes and brick numbers kept floor by floor, the
/// pieces standing on them, and the one interface through which bricks, item pieces and balls
/// report to the field they stand on (found from their type code, see FieldOf). The classic
/// board and the daily challenge's board both derive from it.
namespace game {

class NewBall;
class NewBrick;
class NewDoubleLife;
class NewFaker;
class NewRowlaser;
class NewColumnLaser;
class NewCrossLaser;

using IntRow = std::vector<int32_t>;
using IntGridRows = std::vector<IntRow>;

class PlayField : public eng::Component {
 public:
  eng::Handle<eng::GameObject> mBrickParent;
  int32_t mCurrentFloorIndex = 0;
  IntGridRows mBoardBrickList;
  IntGridRows mBoardValueList;
  std::vector<std::vector<eng::Handle<NewBrick>>> mAllBricks;
  std::vector<eng::Handle<NewDoubleLife>> mDoubleLifeList;
  std::vector<eng::Handle<NewFaker>> mFakerList;
  std::vector<eng::Handle<NewRowlaser>> mRowLaserList;
  std::vector<eng::Handle<NewColumnLaser>> mColumnLaserList;
  std::vector<eng::Handle<NewCrossLaser>> mCrossLaserList;

  [[nodiscard]] virtual const FieldGrid& Grid() const = 0;
  /// The managers the field and its pieces work with (the game's own unless set).
  [[nodiscard]] const FieldContext& Context() const { return mContext; }
  [[nodiscard]] FieldContext& Context() { return mContext; }
  /// The lowest floor still holding a brick, or -1.
  [[nodiscard]] int32_t LowestFloorWithBrick() const;

  // ---- Reports from the pieces ----
  /// A brick broke: its cell is cleared (the challenge also scores the break).
  virtual void RemoveBrickItem(int32_t row, int32_t column);
  void RemoveOtherItem(int32_t row, int32_t column);
  void UpdateBrickValue(int32_t row, int32_t column);
  void SetBrickValue(int32_t row, int32_t column, int32_t value);
  /// Live bricks of a floor, in column order.
  [[nodiscard]] std::vector<NewBrick*> GetRowBricks(int32_t rowIndex);
  /// Live bricks of a column over the newest Grid().laserFloors floors, lowest first.
  [[nodiscard]] std::vector<NewBrick*> GetColumnBricks(int32_t columnIndex);
  /// The floor's bricks, then the column's without that floor: a brick at the crossing once.
  [[nodiscard]] std::vector<NewBrick*> GetCrossBricks(int32_t rowIndex, int32_t columnIndex);
  /// A ball broke a brick, after its cell was cleared: the classic checkpoint test, the
  /// challenge's level-cleared test.
  virtual void OnBrickBroken() = 0;
  /// An extra-ball pick-up was collected: one more ball from the next volley on.
  virtual void AddBallToVolley() = 0;
  /// A coin was collected: the screen's coin label.
  virtual void UpdateCoins() = 0;
  /// A faker split `ball`: the field's shooter sends off the second ball.
  virtual void CreateFakerBall(NewBall* ball) = 0;

 protected:
  /// Makes the pieces of one floor at row mCurrentFloorIndex: one brick entry per cell (empty
  /// for items and empty cells). A missing value reads as the floor number.
  void CreateFloorPieces(const IntRow& floorList, const IntRow& brickValueList);
  /// The brick a cell code makes with `value`, or null (not a brick code on this field).
  virtual NewBrick* CreateBrick(int32_t code, int32_t row, int32_t column, int32_t value) = 0;
  /// Whether this field's levels use `code` (the classic one knows only the first eleven).
  [[nodiscard]] virtual bool KnowsCode(int32_t code) const = 0;
  /// The type code the field gives its item pieces.
  [[nodiscard]] virtual int32_t ItemType() const = 0;

  /// Double lives, fakers, row, column and cross lasers run their end-of-turn action, then every
  /// brick checks whether it warns.
  void UpdatePiecesState();
  void SetAllBrickCollider(bool isOn);
  /// Breaks every live brick of floors rowFrom .. rowFrom + rowNum - 1 that exist.
  void BreakFloors(int32_t rowFrom, int32_t rowNum);
  /// Breaks the bricks and destroys every other piece under the container.
  void ClearPieces();
  void ResetLists();
  [[nodiscard]] bool HasCell(int32_t row, int32_t column) const;
  /// Every live brick, floors from 0 up; safe when `fn` breaks bricks.
  void ForEachLiveBrick(const std::function<void(NewBrick&)>& fn);

 private:
  FieldContext mContext;
  [[nodiscard]] std::vector<NewBrick*> GetColumnBricksExcept(int32_t columnIndex, int32_t skippedRow);
};

/// The field the pieces of type code `type` report to: the classic board for 1000, the daily
/// challenge's board otherwise; null with a warning naming `who` while that board is missing.
[[nodiscard]] PlayField* FieldOf(int32_t type, const char* who);

}  // namespace game
