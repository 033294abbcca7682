/*
 * Runs the classic brick field: it draws new floors at random, keeps their cell codes and values
 * row by row, slides the field down by one cell a floor and saves the result. A floor is drawn as
 * codes first, then values, and both rows then become pieces. A new game clears the field before
 * building it, and the running pause and slide are kept so that they can be stopped when the field
 * is emptied. The screen and the player are looked up at each report, and the report is dropped
 * when they are absent.
 */
#include "play/Board.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "play/CellCodes.h"
#include "play/ClassicFieldOwner.h"
#include "play/FieldLinks.h"
#include "play/NewBrick.h"
#include "play/Player.h"
#include "save/DataUser.h"
#include "save/GameSaveData.h"

namespace game {
namespace {
using namespace cell;

constexpr int32_t kContinueClearedFloors = 3;
constexpr float kOneFloorSlideSeconds = 0.5f;
constexpr float kManyFloorsSlideSeconds = 0.8f;
constexpr float kNextFloorPauseSeconds = 0.5f;

// The upper end is left out, so the result can index a floor row directly.
int RandomColumn() { return eng::Random::Range(0, Board::kColumns); }

/// Base brick-count range [lo, hi) of floor index i >= 6.
void BaseBrickRange(int32_t i, int& lo, int& hi) {
  // With hi left out, {1, 3} gives one or two bricks and {2, 3} gives exactly two.
  if (i <= 30) { lo = 1; hi = 3; }
  else if (i <= 50) { lo = 2; hi = 3; }
  else if (i <= 80) { lo = 2; hi = 4; }
  else if (i <= 100) { lo = 3; hi = 4; }
  else if (i <= 120) { lo = 3; hi = 5; }
  else if (i <= 150) { lo = 4; hi = 5; }
  else { lo = 4; hi = 6; }
}

}  // namespace

// ---- Game start and turn -------------------------------------------------------------------

void Board::StartCheckPointNewGame(int32_t checkPoint) {
  ResetField();
  // Empty rows stand in for the floors below the checkpoint, so that a row's index stays its floor
  // index. Checkpoint 5 adds four empty rows, and the floor drawn next is index 4.
  for (int32_t k = 0; k < checkPoint - 1; ++k) {
    mBoardBrickList.emplace_back(kColumns, kEmpty);
    mBoardValueList.emplace_back(kColumns, 0);
    mAllBricks.emplace_back(kColumns);
  }
  mCurrentFloorIndex = checkPoint - 1;
  DoCreateCurrentFloor();
  // The number that GetRandomBrickNum later divides by.
  mLastFloorBrickNum = GetCurrentFloorBrickNum();
  MoveToCurrentFloor(mCurrentFloorIndex + 1, [checkPoint] {
    if (ClassicFieldOwner* screen = ClassicOwner()) screen->ShowStartCheckpoint(checkPoint);
  });
  if (ClassicFieldOwner* screen = ClassicOwner()) screen->UpdateState(mCurrentFloorIndex);
}

void Board::StartNewGame(const IntGridRows& boardBrickList, const IntGridRows& boardValueList) {
  ResetField();
  for (size_t k = 0; k < boardBrickList.size(); ++k) {
    // Set before the pieces are made, since the default value below depends on it; after the loop
    // it is the index of the last saved floor.
    mCurrentFloorIndex = static_cast<int32_t>(k);
    IntRow codes = boardBrickList[k];
    if (codes.size() != static_cast<size_t>(kColumns)) {
      // A damaged save: the floor keeps its first seven cells, missing ones are empty.
      eng::Log::Warning("Saved floor " + std::to_string(k) + " has " + std::to_string(codes.size()) +
                        " cells, not 7: read as 7");
      codes.resize(kColumns, kEmpty);
    }
    IntRow values = k < boardValueList.size() ? boardValueList[k] : IntRow{};
    // Cells without a saved value get the floor's number, the same base value a newly drawn floor
    // has: 5 for index 4.
    values.resize(kColumns, mCurrentFloorIndex + 1);
    CreateCurrentFloor(codes, values);
  }
  mLastFloorBrickNum = GetCurrentFloorBrickNum();
  MoveToCurrentFloor(mCurrentFloorIndex + 1, [] {
    if (ClassicFieldOwner* screen = ClassicOwner()) screen->ShowResumeChallenge();
  });
  if (ClassicFieldOwner* screen = ClassicOwner()) screen->UpdateState(mCurrentFloorIndex);
}

void Board::NextFloor() {
  mCurrentFloorIndex += 1;
  DoCreateCurrentFloor();
  // The task is kept because ResetField and DestroyAllChild must be able to stop it before its
  // callback starts a slide.
  mPendingSlide = StartCoroutine(DoWaitFor(kNextFloorPauseSeconds, [this] { MoveToCurrentFloor(1, nullptr); }));
  if (ClassicFieldOwner* screen = ClassicOwner()) screen->UpdateState(mCurrentFloorIndex);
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
  const int32_t lowest = LowestFloorWithBrick();
  // Without a brick on the field nothing is removed and nothing is saved.
  if (lowest < 0) return;
  RemoveRowBrick(lowest, 1);
  SaveProgress();
}

void Board::SaveProgress() {
  ClassicFieldOwner* screen = ClassicOwner();
  DataUser* user = Context().User();
  // Without a screen the number of balls already saved is written back unchanged.
  int32_t balls = screen ? screen->mCurrentBallsNum : user->GetDataUser().ballNum;
  user->SetBallNumAndBoardList(balls, mBoardBrickList);
  user->SetBoardValueList(mBoardValueList);
}

void Board::DestroyAllChild() {
  ClearPieces();
  ResetLists();
  // A slide or the pause before it may still be pending: it must not move or save the emptied field.
  mPendingSlide.Stop();
  mSlideTween.Kill();
}

bool Board::ShowCheckPoint() {
  // The first floor gives no checkpoint, nor does a field that still has a brick. With index 9 and
  // no bricks left, checkpoint 10 is saved, and StartCheckPointNewGame(10) leads back to index 9.
  if (mCurrentFloorIndex == 0 || LowestFloorWithBrick() >= 0) return false;
  Context().User()->SetCheckPoint(mCurrentFloorIndex + 1);
  eng::Log::Info("New CheckPoint = " + std::to_string(mCurrentFloorIndex + 1));
  return true;
}

// ---- Reports that reach the classic screen and shooter ------------------------------------

void Board::OnBrickBroken() {
  if (ClassicFieldOwner* screen = ClassicOwner()) screen->ShowCheckPoint();
}

void Board::AddBallToVolley() {
  if (ClassicFieldOwner* screen = ClassicOwner()) screen->mCurrentBallsNum += 1;
}

void Board::UpdateCoins() {
  if (ClassicFieldOwner* screen = ClassicOwner()) screen->UpdateDataState();
}

void Board::CreateFakerBall(NewBall* ball) {
  if (Player* player = ClassicPlayer()) player->CreateFakerBall(ball);
}

// ---- Floor generation --------------------------------------------------------------------

void Board::DoCreateCurrentFloor() {
  IntRow floorList = GetFloorList();
  // Comes after the tools, because a tool can take a brick's cell and only the bricks that remain
  // may be doubled.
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
  // Only every fifth floor from floor 20 on gets doubled bricks. On floor 20 each value is 20 and
  // one brick has 40.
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
  // Rounded down: of five bricks two are doubled, and a single brick is left as it is.
  const size_t doubled = columns.size() / 2;
  for (size_t n = 0; n < doubled; ++n) {
    int k = eng::Random::Range(0, static_cast<int>(columns.size()));
    values[columns[k]] *= 2;
    // A chosen column leaves the draw, so no brick is doubled twice.
    columns.erase(columns.begin() + k);
  }
  return values;
}

void Board::AddBricks(IntRow& floorList) {
  // At most six: the highest range {4, 6} can be raised to {5, 7}. That leaves one of the seven
  // columns empty, which the search here and the one for the extra ball in AddTools both need in
  // order to end.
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
  // The first divisor that fits decides, so floor 12 is handled as a multiple of 3 and floor 20 as
  // a multiple of 4. This makes floor 25 the first to reach the laser draw under 5, and floor 49
  // the first that can get a cross laser.
  if (a % 3 == 0) {
    if (eng::Random::Range(0, 2) == 0) InsertIntoFloorList(floorList, kDoubleLife);
  } else if (a % 4 == 0) {
    if (eng::Random::Range(0, 3) == 0) InsertIntoFloorList(floorList, kFaker);
    if (a >= 8) {
      // Of the eight draws one gives a column laser, two give a row laser and five give nothing.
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
  // On a full floor the tool would replace a brick, so it is dropped when that would take the last
  // one. After this check a cell of the wanted code exists, and the search below ends.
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
  // The new floor is not in the list yet, so this counts the bricks of the floor before it. Floats
  // keep the fraction and let a zero divisor through.
  float n = static_cast<float>(GetCurrentFloorBrickNum());
  float m = static_cast<float>(mLastFloorBrickNum);
  float quotient = n / m;
  // Written as a negation so that 0 / 0, which is not a number, also raises the range. With 2
  // bricks against 5 the quotient is 0.4, and {2, 3} becomes {3, 4}: three bricks instead of two.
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
  CreateFloorPieces(floorList, brickValueList);
}

NewBrick* Board::CreateBrick(int32_t code, int32_t row, int32_t column, int32_t value) {
  if (code != kBrick) return nullptr;
  NewBrick* brick = NewBrick::Create(kClassicType);
  if (brick) brick->Init(mBrickParent.Get(), row, column, value);
  return brick;
}

// Relies on the codes being consecutive: a new one has to lie between these two to be known.
bool Board::KnowsCode(int32_t code) const { return code >= kEmpty && code <= kCrossLaser; }

// ---- Moving and end-of-move bookkeeping --------------------------------------------------

void Board::MoveToCurrentFloor(int32_t floor, Callback<> finishCallback) {
  SetAllBrickCollider(true);
  // Saves before the slide starts, so the stored field does not depend on the slide reaching its
  // end.
  UpdateSituation();
  // Counted from where the field is now, not from its start, so NextFloor passes 1 while a new
  // game passes the number of all its floors.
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
  UpdatePiecesState();
  SaveProgress();
}

void Board::RemoveRowBrick(int32_t rowFrom, int32_t rowNum) {
  // Goes first, so that the state and the checkpoint test below see the field without these
  // floors.
  BreakFloors(rowFrom, rowNum);
  if (ClassicFieldOwner* screen = ClassicOwner()) {
    screen->UpdateState(mCurrentFloorIndex);
    screen->ShowCheckPoint();
  }
}

// ---- Guide counters ----------------------------------------------------------------------

namespace {
bool FirstTime(GameSaveData* save, const char* key) {
  const int32_t shown = save->LoadIntOrZero(key, std::string(key) + " cannot be read: ");
  // Every call counts, and the saturating sum keeps a huge count from wrapping round to 0, which
  // would make the guide appear as new again.
  save->Save<int32_t>(key, SaturatingAdd(shown, 1));
  return shown == 0;
}
}  // namespace

bool Board::showAddBallGuide() { return FirstTime(Context().Store(), "AddBallShowTimes"); }
bool Board::showDoubleLifeGuide() { return FirstTime(Context().Store(), "DoubleLifeShowTimes"); }
bool Board::showFakerGuide() { return FirstTime(Context().Store(), "FakerShowTimes"); }

// ---- Helpers -----------------------------------------------------------------------------

eng::Task Board::DoWaitFor(float time, Callback<> cb) {
  // The callback is a parameter taken by value, so it lives in the coroutine's frame throughout
  // the wait.
  co_await eng::WaitForSeconds(time);
  if (cb) cb();
}

void Board::ResetField() {
  // Both are stopped before the position is set; a slide still running would pull the field on
  // towards its old target.
  mPendingSlide.Stop();
  mSlideTween.Kill();
  transform().SetAnchoredPosition({0, kStartAnchoredY});
  ResetLists();
}

}  // namespace game
