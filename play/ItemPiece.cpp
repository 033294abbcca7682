/*
 * Turns contacts from balls on the ball layer into a piece's OnBallEnter and gives pieces their
 * shared board access. Each board call looks the field up anew by mType, so a missing field means
 * an empty brick list or a skipped cell update. Lasers add a sound, beam flashes and a hit on each
 * listed brick.
 */
#include "play/ItemPiece.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Collider2D.h"
#include "play/FieldContext.h"
#include "play/FieldLinks.h"
#include "play/LayerManager.h"
#include "play/NewBall.h"
#include "play/NewBrick.h"
#include "play/PlayField.h"
#include "play/Speaker.h"

namespace game {

bool ItemPiece::IsClassic() const { return mType == kClassicType; }

void ItemPiece::Init(eng::GameObject* parent, int32_t row, int32_t column) {
  PlaceOnCell(*gameObject(), parent, row, column, mType);
  // The cell is stored before OnPlaced, so an override can already use it.
  mRow = row;
  mColumn = column;
  OnPlaced();
}

void ItemPiece::OnBallTriggerEnter2D(const eng::SystemBall2D& touch) {
  NewBall* ball = NewBall::Of(touch);
  // A recalled ball is on LayerFallingBall, so it passes through without triggering the piece.
  if (!ball || ball->layer() != ContextOf(mType).Layers()->LayerBall) return;
  OnBallEnter(ball);
}

void ItemPiece::RemoveFromField() {
  if (PlayField* field = FieldOf(mType, "ItemPiece")) field->RemoveOtherItem(mRow, mColumn);
  scene().Destroy(gameObject());
}

std::vector<NewBrick*> ItemPiece::RowBricks() {
  PlayField* field = FieldOf(mType, "ItemPiece");
  return field ? field->GetRowBricks(mRow) : std::vector<NewBrick*>{};
}

std::vector<NewBrick*> ItemPiece::ColumnBricks() {
  PlayField* field = FieldOf(mType, "ItemPiece");
  return field ? field->GetColumnBricks(mColumn) : std::vector<NewBrick*>{};
}

std::vector<NewBrick*> ItemPiece::CrossBricks() {
  PlayField* field = FieldOf(mType, "ItemPiece");
  return field ? field->GetCrossBricks(mRow, mColumn) : std::vector<NewBrick*>{};
}

bool CollectItemPiece::TakeUse() {
  // With mRank 1 the first contact takes it to 0 and gets true; a second gets false.
  if (mRank <= 0) return false;
  mRank -= 1;
  return true;
}

void TurnItemPiece::UpdateState() {
  if (mUpdate) mUpdate();
}

void LaserItemPiece::Fire(const std::vector<NewBrick*>& bricks) {
  ContextOf(mType).Sound()->PlayHitLaser();
  ShowLaser();
  // Handles: a brick broken by this walk is gone before the walk reaches the next one.
  std::vector<eng::Handle<NewBrick>> targets(bricks.begin(), bricks.end());
  // Each handle is tested just before its hit, because an earlier hit may have destroyed that
  // brick.
  for (auto& brick : targets)
    if (brick) brick->BrickHit();
}

void LaserItemPiece::CentreRowBeam(eng::TweenClip* beam) const {
  if (!beam) return;
  const FieldGrid& grid = GridOf(mType);
  eng::Transform& t = beam->transform();
  // The offset is relative to the laser's column: with middle column 3, laser column 1 and cells
  // 100 wide, x is 200; from column 5 it is -200.
  t.SetAnchoredPosition({static_cast<float>(grid.MiddleColumn() - mColumn) * grid.cellSize, t.anchoredPosition().y});
  t.SetSizeDelta({grid.Width(), t.sizeDelta().y});
}

void LaserItemPiece::HideBeam(eng::TweenClip* beam, bool rowBeam) {
  if (!beam) return;
  // Rewinding comes first, so the flattened scale is the last one written.
  beam->GotoStart();
  beam->transform().SetLocalScale(rowBeam ? eng::Vec3{1, 0, 1} : eng::Vec3{0, 1, 1});
}

void LaserItemPiece::RestartBeam(eng::TweenClip* beam) {
  if (beam) beam->Restart();
}

}  // namespace game
