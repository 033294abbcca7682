/*
 * Keeps three parallel grids, indexed by floor and then column: cell codes, brick numbers and
 * brick handles. CreateFloorPieces appends one row to each, and the pieces later report back by
 * row and column to clear or change their cell. The row, column and cross queries read the handle
 * grid alone, so a brick whose handle is cleared drops out of them at once. Walks that break
 * bricks run over copies, because a break edits the grid under them.
 */
#include "play/PlayField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Collider2D.h"
#include "play/CellCodes.h"
#include "play/NewAddBall.h"
#include "play/NewAddCoin.h"
#include "play/NewBrick.h"
#include "play/NewColumnLaser.h"
#include "play/NewCrossLaser.h"
#include "play/NewDoubleLife.h"
#include "play/NewFaker.h"
#include "play/NewRowlaser.h"

namespace game {
namespace {

// Empty handles are skipped, not erased. The loop holds a reference into the list, so UpdateState
// must not add to or erase from that same list.
template <class T>
void UpdateEach(std::vector<eng::Handle<T>>& list) {
  for (auto& piece : list)
    if (piece) piece->UpdateState();
}

/// An item of kind T of type `type` on cell (row, column); null when its template is missing.
template <class T>
T* PlaceItem(int32_t type, eng::GameObject* parent, int32_t row, int32_t column) {
  T* piece = T::Create(type);
  if (piece) piece->Init(parent, row, column);
  return piece;
}

/// The same for the kinds the board keeps a list of.
template <class T>
void PlaceListedItem(std::vector<eng::Handle<T>>& list, int32_t type, eng::GameObject* parent, int32_t row,
                     int32_t column) {
  if (T* piece = PlaceItem<T>(type, parent, row, column)) list.emplace_back(piece);
}

}  // namespace

// ---- Reports from the pieces -------------------------------------------------------------

bool PlayField::HasCell(int32_t row, int32_t column) const {
  // The row is tested against mBoardBrickList alone, so mBoardValueList must have as many floors;
  // CreateFloorPieces keeps them level by appending to both.
  return row >= 0 && column >= 0 && row < static_cast<int32_t>(mBoardBrickList.size()) &&
         column < static_cast<int32_t>(mBoardBrickList[row].size()) &&
         column < static_cast<int32_t>(mBoardValueList[row].size());
}

void PlayField::RemoveBrickItem(int32_t row, int32_t column) {
  if (!HasCell(row, column)) return;
  mBoardBrickList[row][column] = cell::kEmpty;
  mBoardValueList[row][column] = 0;
  // Tested apart from HasCell because a floor enters mAllBricks last: while its pieces are being
  // made, the row exists in the other two grids but not here.
  if (row < static_cast<int32_t>(mAllBricks.size()) && column < static_cast<int32_t>(mAllBricks[row].size()))
    mAllBricks[row][column] = nullptr;
}

void PlayField::RemoveOtherItem(int32_t row, int32_t column) {
  if (HasCell(row, column)) mBoardBrickList[row][column] = cell::kEmpty;
}

void PlayField::UpdateBrickValue(int32_t row, int32_t column) {
  if (HasCell(row, column)) mBoardValueList[row][column] -= 1;
}

void PlayField::SetBrickValue(int32_t row, int32_t column, int32_t value) {
  if (HasCell(row, column)) mBoardValueList[row][column] = value;
}

std::vector<NewBrick*> PlayField::GetRowBricks(int32_t rowIndex) {
  std::vector<NewBrick*> out;
  if (rowIndex < 0 || rowIndex >= static_cast<int32_t>(mAllBricks.size())) return out;
  for (auto& brick : mAllBricks[rowIndex])
    if (brick) out.push_back(brick.Get());
  return out;
}

std::vector<NewBrick*> PlayField::GetColumnBricksExcept(int32_t columnIndex, int32_t skippedRow) {
  std::vector<NewBrick*> out;
  const int32_t count = static_cast<int32_t>(mAllBricks.size());
  if (columnIndex < 0) return out;
  // With 12 floors and laserFloors at 9 the walk covers rows 3 to 11; with 5 floors the start is
  // held at 0.
  for (int32_t r = std::max(0, count - Grid().laserFloors); r < count; ++r) {
    if (r == skippedRow || columnIndex >= static_cast<int32_t>(mAllBricks[r].size())) continue;
    if (NewBrick* brick = mAllBricks[r][columnIndex].Get()) out.push_back(brick);
  }
  return out;
}

std::vector<NewBrick*> PlayField::GetColumnBricks(int32_t columnIndex) {
  // Rows start at 0, so -1 skips none of them.
  return GetColumnBricksExcept(columnIndex, -1);
}

std::vector<NewBrick*> PlayField::GetCrossBricks(int32_t rowIndex, int32_t columnIndex) {
  std::vector<NewBrick*> out = GetRowBricks(rowIndex);
  // Only the column part is limited to the newest floors; the row part is taken however old the
  // floor is.
  std::vector<NewBrick*> column = GetColumnBricksExcept(columnIndex, rowIndex);
  out.insert(out.end(), column.begin(), column.end());
  return out;
}

// ---- Floors and pieces -------------------------------------------------------------------

void PlayField::CreateFloorPieces(const IntRow& floorList, const IntRow& brickValueList) {
  mBoardBrickList.push_back(floorList);
  mBoardValueList.push_back(brickValueList);
  // Pieces report back with this row, while the grids grow by appending, so mCurrentFloorIndex
  // must equal the number of floors stored before this call.
  const int32_t row = mCurrentFloorIndex;
  // Fills only the missing tail: four cells with two values on row 6 get 7 and 7 for the last two.
  // Values beyond the floor's width are cut off.
  mBoardValueList.back().resize(floorList.size(), row + 1);
  eng::GameObject* parent = mBrickParent.Get();
  const int32_t type = ItemType();
  std::vector<eng::Handle<NewBrick>> bricks(floorList.size());
  for (size_t i = 0; i < floorList.size(); ++i) {
    const int32_t c = static_cast<int32_t>(i);
    const int32_t code = floorList[i];
    if (!KnowsCode(code)) continue;  // unknown codes make no piece and stay in the grid
    switch (cell::PieceOf(code)) {
      case cell::Piece::kBrick:
        bricks[i] = CreateBrick(code, row, c, mBoardValueList.back()[i]);
        break;
      // Extra balls and coins enter no list, so UpdatePiecesState does not reach them.
      case cell::Piece::kAddBall:
        PlaceItem<NewAddBall>(type, parent, row, c);
        break;
      case cell::Piece::kAddCoin:
        PlaceItem<NewAddCoin>(type, parent, row, c);
        break;
      case cell::Piece::kDoubleLife:
        PlaceListedItem(mDoubleLifeList, type, parent, row, c);
        break;
      case cell::Piece::kFaker:
        PlaceListedItem(mFakerList, type, parent, row, c);
        break;
      case cell::Piece::kRowLaser:
        PlaceListedItem(mRowLaserList, type, parent, row, c);
        break;
      case cell::Piece::kColumnLaser:
        PlaceListedItem(mColumnLaserList, type, parent, row, c);
        break;
      case cell::Piece::kCrossLaser:
        PlaceListedItem(mCrossLaserList, type, parent, row, c);
        break;
      case cell::Piece::kNone:
        break;
    }
  }
  mAllBricks.push_back(std::move(bricks));
}

void PlayField::UpdatePiecesState() {
  UpdateEach(mDoubleLifeList);
  UpdateEach(mFakerList);
  UpdateEach(mRowLaserList);
  UpdateEach(mColumnLaserList);
  UpdateEach(mCrossLaserList);
  // Passed as a floor number counted from 1: index 11 is floor 12.
  const int32_t currentFloor = mCurrentFloorIndex + 1;
  ForEachLiveBrick([currentFloor](NewBrick& brick) { brick.UpdateWarningState(currentFloor); });
}

void PlayField::SetAllBrickCollider(bool isOn) {
  ForEachLiveBrick([isOn](NewBrick& brick) {
    if (auto* collider = brick.gameObject()->GetComponent<eng::Collider2D>()) collider->SetEnabled(isOn);
  });
}

void PlayField::BreakFloors(int32_t rowFrom, int32_t rowNum) {
  for (int32_t r = rowFrom; r < rowFrom + rowNum; ++r) {
    if (r < 0 || r >= static_cast<int32_t>(mAllBricks.size())) continue;
    // A copy, since BrickDead leads to the brick's entry being cleared while the loop runs.
    std::vector<eng::Handle<NewBrick>> floor = mAllBricks[r];
    for (auto& brick : floor)
      if (brick) brick->BrickDead(nullptr);
  }
}

int32_t PlayField::LowestFloorWithBrick() const {
  for (size_t r = 0; r < mAllBricks.size(); ++r)
    for (const auto& brick : mAllBricks[r])
      if (brick) return static_cast<int32_t>(r);
  return -1;
}

void PlayField::ClearPieces() {
  // Bricks leave through BrickDead, so the walk over the children passes over anything with a
  // NewBrick component, as well as pieces already marked for destruction.
  ForEachLiveBrick([](NewBrick& brick) { brick.BrickDead(nullptr); });
  if (mBrickParent) {
    for (const auto& child : mBrickParent->children())
      if (!child->IsDestroyRequested() && !child->GetComponent<NewBrick>()) scene().Destroy(child.get());
  }
}

void PlayField::ForEachLiveBrick(const std::function<void(NewBrick&)>& fn) {
  // A copy of the grid: breaking a brick clears its entry while the walk goes on.
  auto grid = mAllBricks;
  for (auto& row : grid)
    for (auto& brick : row)
      if (brick) fn(*brick);
}

// Forgets the records without destroying a single piece; ClearPieces does that and needs
// mAllBricks still filled, so it has to run first. Afterwards HasCell turns down late reports
// until new floors are added. mCurrentFloorIndex is left as it is and must be set back to 0 before
// the next floor is made.
void PlayField::ResetLists() {
  mBoardBrickList.clear();
  mBoardValueList.clear();
  mAllBricks.clear();
  mDoubleLifeList.clear();
  mFakerList.clear();
  mRowLaserList.clear();
  mColumnLaserList.clear();
  mCrossLaserList.clear();
}

}  // namespace game
