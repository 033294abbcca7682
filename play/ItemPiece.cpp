#include "play/ItemPiece.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Collider2D.h"
#include "play/Board.h"
#include "play/FieldLinks.h"
#include "play/LayerManager.h"
#include "play/NewBall.h"
#include "play/NewBrick.h"
#include "play/Speaker.h"

namespace game {
namespace {
constexpr float kClassicCell = 100;
constexpr float kChallengeCell = 80;
}  // namespace

bool ItemPiece::IsClassic() const { return mType == kClassicType; }

void ItemPiece::Init(eng::GameObject* parent, int32_t row, int32_t column) {
  eng::Transform& t = transform();
  gameObject()->SetParent(parent);
  t.SetLocalPosition(eng::Vec3{0, 0, 0});
  t.SetLocalScale(1);
  mRow = row;
  mColumn = column;
  float cell = IsClassic() ? kClassicCell : kChallengeCell;
  t.SetAnchoredPosition({static_cast<float>(column) * cell, static_cast<float>(row) * cell});
  OnPlaced();
}

void ItemPiece::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || other->gameObject()->layer() != LayerManager::Instance()->LayerBall) return;
  if (auto* ball = other->gameObject()->GetComponent<NewBall>()) OnBallEnter(ball);
}

void ItemPiece::RemoveFromField() {
  if (IsClassic()) {
    if (Board* board = ClassicBoard()) board->RemoveOtherItem(mRow, mColumn);
  } else if (ChallengeLink* link = RequireChallengeLink("ItemPiece")) {
    link->RemoveOtherItem(mRow, mColumn);
  }
  scene().Destroy(gameObject());
}

std::vector<NewBrick*> ItemPiece::RowBricks() {
  if (IsClassic()) {
    Board* board = ClassicBoard();
    return board ? board->GetRowBricks(mRow) : std::vector<NewBrick*>{};
  }
  ChallengeLink* link = RequireChallengeLink("ItemPiece");
  return link ? link->GetRowBricks(mRow) : std::vector<NewBrick*>{};
}

std::vector<NewBrick*> ItemPiece::ColumnBricks() {
  if (IsClassic()) {
    Board* board = ClassicBoard();
    return board ? board->GetColumnBricks(mColumn) : std::vector<NewBrick*>{};
  }
  ChallengeLink* link = RequireChallengeLink("ItemPiece");
  return link ? link->GetColumnBricks(mColumn) : std::vector<NewBrick*>{};
}

std::vector<NewBrick*> ItemPiece::CrossBricks() {
  if (IsClassic()) {
    Board* board = ClassicBoard();
    return board ? board->GetCrossBricks(mRow, mColumn) : std::vector<NewBrick*>{};
  }
  ChallengeLink* link = RequireChallengeLink("ItemPiece");
  return link ? link->GetCrossBricks(mRow, mColumn) : std::vector<NewBrick*>{};
}

bool CollectItemPiece::TakeUse() {
  if (mRank <= 0) return false;
  mRank -= 1;
  return true;
}

void TurnItemPiece::UpdateState() {
  if (mUpdate) mUpdate();
}

void LaserItemPiece::Fire(std::vector<NewBrick*> bricks) {
  Speaker::Instance()->PlayHitLaser();
  ShowBeams();
  // Handles: a brick broken by this walk is gone before the walk reaches the next one.
  std::vector<eng::Handle<NewBrick>> targets(bricks.begin(), bricks.end());
  for (auto& brick : targets)
    if (brick) brick->BrickHit();
}

void LaserItemPiece::HideBeam(eng::TweenClip* beam, bool rowBeam) {
  if (!beam) return;
  beam->GotoStart();
  beam->transform().SetLocalScale(rowBeam ? eng::Vec3{1, 0, 1} : eng::Vec3{0, 1, 1});
}

void LaserItemPiece::RestartBeam(eng::TweenClip* beam) {
  if (beam) beam->Restart();
}

}  // namespace game
