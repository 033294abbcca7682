#include "play/Board.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "challenge/CellCodes.h"
#include "play/FieldLinks.h"
#include "play/NewAddBall.h"
#include "play/NewAddCoin.h"
#include "play/NewBrick.h"
#include "play/NewColumnLaser.h"
#include "play/NewCrossLaser.h"
#include "play/NewDoubleLife.h"
#include "play/NewFaker.h"
#include "play/NewRowlaser.h"
#include "save/DataUser.h"
#include "save/GameSaveData.h"
#include "ui/UIGame.h"

namespace game {
namespace {
using namespace cell;

constexpr int32_t kLaserWindowFloors = 9;
constexpr int32_t kContinueClearedFloors = 3;
constexpr float kOneFloorSlideSeconds = 0.5f;
constexpr float kManyFloorsSlideSeconds = 0.8f;
constexpr float kNextFloorPauseSeconds = 0.5f;

int RandomColumn() { return eng::Random::Range(0, Board::kColumns); }

/// Base brick-count range [lo, hi) of floor index i >= 6.
void BaseBrickRange(int32_t i, int& lo, int& hi) {
  if (i <= 30) { lo = 1; hi = 3; }
  else if (i <= 50) { lo = 2; hi = 3; }
  else if (i <= 80) { lo = 2; hi = 4; }
  else if (i <= 100) { lo = 3; hi = 4; }
  else if (i <= 120) { lo = 3; hi = 5; }
  else if (i <= 150) { lo = 4; hi = 5; }
  else { lo = 4; hi = 6; }
}

template <class T>
void UpdateEach(std::vector<eng::Handle<T>>& list) {
  for (auto& piece : list)
    if (piece) piece->UpdateState();
}

/// A classic item of kind T placed on cell (row, column); null when its template is missing.
template <class T>
T* PlaceItem(eng::GameObject* parent, int32_t row, int32_t column) {
  T* piece = T::Create(kClassicType);
  if (piece) piece->Init(parent, row, column);
  return piece;
}

/// The same for the kinds the board keeps a list of.
template <class T>
void PlaceListedItem(std::vector<eng::Handle<T>>& list, eng::GameObject* parent, int32_t row, int32_t column) {
  if (T* piece = PlaceItem<T>(parent, row, column)) list.emplace_back(piece);
}
}  // namespace

// ---- Game start and turn -------------------------------------------------------------------

void Board::StartCheckPointNewGame(int32_t checkPoint) {
  ResetField();
  for (int32_t k = 0; k < checkPoint - 1; ++k) {
    mBoardBrickList.emplace_back(kColumns, kEmpty);
    mBoardValueList.emplace_back(kColumns, 0);
    mAllBricks.emplace_back(kColumns);
  }
  mCurrentFloorIndex = checkPoint - 1;
  DoCreateCurrentFloor();
  mLastFloorBrickNum = GetCurrentFloorBrickNum();
  MoveToCurrentFloor(mCurrentFloorIndex + 1, [checkPoint] {
    if (UIGame* screen = ClassicScreen()) screen->ShowStartCheckpoint(checkPoint);
  });
  if (UIGame* screen = ClassicScreen()) screen->UpdateState(mCurrentFloorIndex);
}

void Board::StartNewGame(const IntGridRows& boardBrickList, const IntGridRows& boardValueList) {
  ResetField();
  for (size_t k = 0; k < boardBrickList.size(); ++k) {
    mCurrentFloorIndex = static_cast<int32_t>(k);
    IntRow codes = boardBrickList[k];
    if (codes.size() != static_cast<size_t>(kColumns)) {
      // A damaged save: the floor keeps its first seven cells, missing ones are empty.
      eng::Log::Warning("Saved floor " + std::to_string(k) + " has " + std::to_string(codes.size()) +
                        " cells, not 7: read as 7");
      codes.resize(kColumns, kEmpty);
    }
    IntRow values = k < boardValueList.size() ? boardValueList[k] : IntRow{};
    values.resize(kColumns, mCurrentFloorIndex + 1);
    CreateCurrentFloor(codes, values);
  }
  mLastFloorBrickNum = GetCurrentFloorBrickNum();
  MoveToCurrentFloor(mCurrentFloorIndex + 1, [] {
    if (UIGame* screen = ClassicScreen()) screen->ShowResumeChallenge();
  });
  if (UIGame* screen = ClassicScreen()) screen->UpdateState(mCurrentFloorIndex);
}

void Board::NextFloor() {
  mCurrentFloorIndex += 1;
  DoCreateCurrentFloor();
  mPendingSlide = StartCoroutine(DoWaitFor(kNextFloorPauseSeconds, [this] { MoveToCurrentFloor(1, nullptr); }));
  if (UIGame* screen = ClassicScreen()) screen->UpdateState(mCurrentFloorIndex);
}

void Board::ContinueGame(int32_t rowFrom) {
  RemoveRowBrick(rowFrom, kContinueClearedFloors);
  UpdateSituation();
}

void Board::BricksCutValue() {
  ForEachLiveBrick([](NewBrick& brick) { brick.CutValue(); });
  SaveProgress();
}

void Board::BricksCutRow() {
  for (size_t r = 0; r < mAllBricks.size(); ++r) {
    for (auto& brick : mAllBricks[r]) {
      if (!brick) continue;
      RemoveRowBrick(static_cast<int32_t>(r), 1);
      SaveProgress();
      return;
    }
  }
}

void Board::SaveProgress() {
  UIGame* screen = ClassicScreen();
  int32_t balls = screen ? screen->mCurrentBallsNum : DataUser::Instance()->GetDataUser().ballNum;
  DataUser::Instance()->SetBallNumAndBoardList(balls, mBoardBrickList);
  DataUser::Instance()->SetBoardValueList(mBoardValueList);
}

void Board::DestroyAllChild() {
  ForEachLiveBrick([](NewBrick& brick) { brick.BrickDead(nullptr); });
  if (mBrickParent) {
    for (const auto& child : mBrickParent->children())
      if (!child->IsDestroyRequested() && !child->GetComponent<NewBrick>()) scene().Destroy(child.get());
  }
  ResetLists();
  // A slide or the pause before it may still be pending: it must not move or save the emptied field.
  mPendingSlide.Stop();
  mSlideTween.Kill();
}

bool Board::ShowCheckPoint() {
  if (mCurrentFloorIndex == 0) return false;
  for (auto& row : mAllBricks)
    for (auto& brick : row)
      if (brick) return false;
  DataUser::Instance()->SetCheckPoint(mCurrentFloorIndex + 1);
  eng::Log::Info("New CheckPoint = " + std::to_string(mCurrentFloorIndex + 1));
  return true;
}

// ---- Cell updates from the pieces --------------------------------------------------------

bool Board::HasCell(int32_t row, int32_t column) const {
  return row >= 0 && column >= 0 && row < static_cast<int32_t>(mBoardBrickList.size()) &&
         column < static_cast<int32_t>(mBoardBrickList[row].size());
}

void Board::RemoveBrickItem(int32_t row, int32_t column) {
  if (!HasCell(row, column)) return;
  mBoardBrickList[row][column] = kEmpty;
  mBoardValueList[row][column] = 0;
  if (row < static_cast<int32_t>(mAllBricks.size()) && column < static_cast<int32_t>(mAllBricks[row].size()))
    mAllBricks[row][column] = nullptr;
}

void Board::RemoveOtherItem(int32_t row, int32_t column) {
  if (HasCell(row, column)) mBoardBrickList[row][column] = kEmpty;
}

void Board::UpdateBrickValue(int32_t row, int32_t column) {
  if (HasCell(row, column)) mBoardValueList[row][column] -= 1;
}

void Board::SetBrickValue(int32_t row, int32_t column, int32_t value) {
  if (HasCell(row, column)) mBoardValueList[row][column] = value;
}

// ---- Laser queries -----------------------------------------------------------------------

std::vector<NewBrick*> Board::GetRowBricks(int32_t rowIndex) {
  std::vector<NewBrick*> out;
  if (rowIndex < 0 || rowIndex >= static_cast<int32_t>(mAllBricks.size())) return out;
  for (auto& brick : mAllBricks[rowIndex])
    if (brick) out.push_back(brick.Get());
  return out;
}

std::vector<NewBrick*> Board::GetColumnBricksExcept(int32_t columnIndex, int32_t skippedRow) {
  std::vector<NewBrick*> out;
  int32_t count = static_cast<int32_t>(mAllBricks.size());
  if (columnIndex < 0 || columnIndex >= kColumns) return out;
  for (int32_t r = std::max(0, count - kLaserWindowFloors); r < count; ++r) {
    if (r == skippedRow || columnIndex >= static_cast<int32_t>(mAllBricks[r].size())) continue;
    if (NewBrick* brick = mAllBricks[r][columnIndex].Get()) out.push_back(brick);
  }
  return out;
}

std::vector<NewBrick*> Board::GetColumnBricks(int32_t columnIndex) { return GetColumnBricksExcept(columnIndex, -1); }

std::vector<NewBrick*> Board::GetCrossBricks(int32_t rowIndex, int32_t columnIndex) {
  std::vector<NewBrick*> out = GetRowBricks(rowIndex);
  std::vector<NewBrick*> column = GetColumnBricksExcept(columnIndex, rowIndex);
  out.insert(out.end(), column.begin(), column.end());
  return out;
}

// ---- Floor generation --------------------------------------------------------------------

void Board::DoCreateCurrentFloor() {
  IntRow floorList = GetFloorList();
  IntRow values = GetFloorValueList(floorList);
  CreateCurrentFloor(floorList, values);
}

IntRow Board::GetFloorList() {
  IntRow floorList(kColumns, kEmpty);
  AddBricks(floorList);
  AddTools(floorList);
  return floorList;
}

IntRow Board::GetFloorValueList(const IntRow& floorList) {
  const int32_t i = mCurrentFloorIndex;
  IntRow values(kColumns, i + 1);
  if (i < 16 || (i + 1) % 5 != 0) return values;
  std::vector<int> columns;
  for (int c = 0; c < kColumns; ++c)
    if (floorList[c] == kBrick) columns.push_back(c);
  if (columns.empty()) return values;
  if (i <= 50) {
    int k = eng::Random::Range(0, static_cast<int>(columns.size()));
    values[columns[k]] *= 2;
    return values;
  }
  const size_t doubled = columns.size() / 2;
  for (size_t n = 0; n < doubled; ++n) {
    int k = eng::Random::Range(0, static_cast<int>(columns.size()));
    values[columns[k]] *= 2;
    columns.erase(columns.begin() + k);
  }
  return values;
}

void Board::AddBricks(IntRow& floorList) {
  int n = GetRandomBrickNum();
  for (int b = 0; b < n; ++b) {
    int c = RandomColumn();
    while (floorList[c] != kEmpty) c = RandomColumn();
    floorList[c] = kBrick;
  }
}

void Board::AddTools(IntRow& floorList) {
  int c = RandomColumn();
  while (floorList[c] != kEmpty) c = RandomColumn();
  floorList[c] = kAddBall;

  const int32_t a = mCurrentFloorIndex + 1;
  if (a % 3 == 0) {
    if (eng::Random::Range(0, 2) == 0) InsertIntoFloorList(floorList, kDoubleLife);
  } else if (a % 4 == 0) {
    if (eng::Random::Range(0, 3) == 0) InsertIntoFloorList(floorList, kFaker);
    if (a >= 8) {
      int s = eng::Random::Range(0, 8);
      if (s == 7)
        InsertIntoFloorList(floorList, kColumnLaser);
      else if (s == 1 || s == 4)
        InsertIntoFloorList(floorList, kRowLaser);
    }
  } else if (a % 5 == 0) {
    InsertIntoFloorList(floorList, kAddCoin);
    if (a >= 15) {
      int t = eng::Random::Range(0, 5);
      if (t == 4)
        InsertIntoFloorList(floorList, kColumnLaser);
      else if (t == 0 || t == 2)
        InsertIntoFloorList(floorList, kRowLaser);
    }
  } else if (a >= 21 && a % 7 == 0) {
    if (eng::Random::Range(0, 3) == 1) InsertIntoFloorList(floorList, kCrossLaser);
  }
}

void Board::InsertIntoFloorList(IntRow& floorList, int32_t toolId) {
  int bricks = 0;
  bool hasEmpty = false;
  for (int32_t code : floorList) {
    if (code == kBrick) ++bricks;
    if (code == kEmpty) hasEmpty = true;
  }
  if (!hasEmpty && bricks <= 1) return;
  const int32_t wanted = hasEmpty ? kEmpty : kBrick;
  int c = RandomColumn();
  while (floorList[c] != wanted) c = RandomColumn();
  floorList[c] = toolId;
}

int32_t Board::GetRandomBrickNum() {
  const int32_t i = mCurrentFloorIndex;
  if (i < 6) return 1;
  int lo = 0, hi = 0;
  BaseBrickRange(i, lo, hi);
  float n = static_cast<float>(GetCurrentFloorBrickNum());
  float m = static_cast<float>(mLastFloorBrickNum);
  float quotient = n / m;
  if (!(quotient >= 0.5f)) {
    lo += 1;
    hi += 1;
  }
  return eng::Random::Range(lo, hi);
}

int32_t Board::GetCurrentFloorBrickNum() const {
  if (mBoardBrickList.empty()) return 0;
  int32_t n = 0;
  for (int32_t code : mBoardBrickList.back())
    if (code == kBrick) ++n;
  return n;
}

void Board::CreateCurrentFloor(const IntRow& floorList, const IntRow& brickValueList) {
  mBoardBrickList.push_back(floorList);
  mBoardValueList.push_back(brickValueList);
  const int32_t row = mCurrentFloorIndex;
  eng::GameObject* parent = mBrickParent.Get();
  std::vector<eng::Handle<NewBrick>> bricks(kColumns);
  for (int c = 0; c < kColumns && c < static_cast<int>(floorList.size()); ++c) {
    switch (floorList[c]) {
      case kBrick:
        if (NewBrick* brick = NewBrick::Create(kClassicType)) {
          brick->Init(parent, row, c, c < static_cast<int>(brickValueList.size()) ? brickValueList[c] : row + 1);
          bricks[c] = brick;
        }
        break;
      case kAddBall:
        PlaceItem<NewAddBall>(parent, row, c);
        break;
      case kAddCoin:
        PlaceItem<NewAddCoin>(parent, row, c);
        break;
      case kDoubleLife:
        PlaceListedItem(mDoubleLifeList, parent, row, c);
        break;
      case kFaker:
        PlaceListedItem(mFakerList, parent, row, c);
        break;
      case kRowLaser:
        PlaceListedItem(mRowLaserList, parent, row, c);
        break;
      case kColumnLaser:
        PlaceListedItem(mColumnLaserList, parent, row, c);
        break;
      case kCrossLaser:
        PlaceListedItem(mCrossLaserList, parent, row, c);
        break;
      default:
        break;  // unknown codes make no piece and stay in the grid
    }
  }
  mAllBricks.push_back(std::move(bricks));
}

// ---- Moving and end-of-move bookkeeping --------------------------------------------------

void Board::MoveToCurrentFloor(int32_t floor, Callback<> finishCallback) {
  SetAllBrickCollider(true);
  UpdateSituation();
  float targetY = transform().anchoredPosition().y - kCellSize * static_cast<float>(floor);
  auto done = [cb = std::move(finishCallback)] {
    if (cb) cb();
  };
  if (floor == 1)
    mSlideTween = eng::tween::AnchorPosY(gameObject(), targetY, kOneFloorSlideSeconds, eng::Ease::OutBack, done);
  else
    mSlideTween = eng::tween::AnchorPosY(gameObject(), targetY, kManyFloorsSlideSeconds, eng::kDefaultEase, done);
}

void Board::UpdateSituation() {
  UpdateDoubleLifesState();
  UpdateFakersState();
  UpdateRowLasersState();
  UpdateColumnLasersState();
  UpdateCrossLasersState();
  UpdateAllBrickWarningState();
  SaveProgress();
}

void Board::UpdateDoubleLifesState() { UpdateEach(mDoubleLifeList); }
void Board::UpdateFakersState() { UpdateEach(mFakerList); }
void Board::UpdateRowLasersState() { UpdateEach(mRowLaserList); }
void Board::UpdateColumnLasersState() { UpdateEach(mColumnLaserList); }
void Board::UpdateCrossLasersState() { UpdateEach(mCrossLaserList); }

void Board::UpdateAllBrickWarningState() {
  const int32_t currentFloor = mCurrentFloorIndex + 1;
  ForEachLiveBrick([currentFloor](NewBrick& brick) { brick.UpdateWarningState(currentFloor); });
}

void Board::SetAllBrickCollider(bool isOn) {
  ForEachLiveBrick([isOn](NewBrick& brick) {
    if (auto* box = brick.gameObject()->GetComponent<eng::BoxCollider2D>()) box->SetEnabled(isOn);
  });
}

void Board::RemoveRowBrick(int32_t rowFrom, int32_t rowNum) {
  for (int32_t r = rowFrom; r < rowFrom + rowNum; ++r) {
    if (r < 0 || r >= static_cast<int32_t>(mAllBricks.size())) continue;
    std::vector<eng::Handle<NewBrick>> floor = mAllBricks[r];
    for (auto& brick : floor)
      if (brick) brick->BrickDead(nullptr);
  }
  if (UIGame* screen = ClassicScreen()) {
    screen->UpdateState(mCurrentFloorIndex);
    screen->ShowCheckPoint();
  }
}

// ---- Guide counters ----------------------------------------------------------------------

namespace {
bool FirstTime(const char* key) {
  GameSaveData* save = GameSaveData::Instance();
  const int32_t shown = save->LoadIntOrZero(key, std::string(key) + " cannot be read: ");
  save->Save<int32_t>(key, SaturatingAdd(shown, 1));
  return shown == 0;
}
}  // namespace

bool Board::showAddBallGuide() { return FirstTime("AddBallShowTimes"); }
bool Board::showDoubleLifeGuide() { return FirstTime("DoubleLifeShowTimes"); }
bool Board::showFakerGuide() { return FirstTime("FakerShowTimes"); }

// ---- Helpers -----------------------------------------------------------------------------

eng::Task Board::DoWaitFor(float time, Callback<> cb) {
  co_await eng::WaitForSeconds(time);
  if (cb) cb();
}

void Board::ForEachLiveBrick(const std::function<void(NewBrick&)>& fn) {
  // A copy of the grid: breaking a brick clears its entry while the walk goes on.
  auto grid = mAllBricks;
  for (auto& row : grid)
    for (auto& brick : row)
      if (brick) fn(*brick);
}

void Board::ResetLists() {
  mBoardBrickList.clear();
  mBoardValueList.clear();
  mAllBricks.clear();
  mDoubleLifeList.clear();
  mFakerList.clear();
  mRowLaserList.clear();
  mColumnLaserList.clear();
  mCrossLaserList.clear();
}

void Board::ResetField() {
  mPendingSlide.Stop();
  mSlideTween.Kill();
  transform().SetAnchoredPosition({0, kStartAnchoredY});
  ResetLists();
}

}  // namespace game
