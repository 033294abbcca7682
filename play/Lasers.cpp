#include "engine/core/GameObject.h"
#include "play/NewColumnLaser.h"
#include "play/NewCrossLaser.h"
#include "play/NewRowlaser.h"

namespace game {
namespace {
constexpr int32_t kMiddleColumn = 3;

/// A row beam spans the whole floor whatever the laser's column: centre it on the middle column.
void CentreRowBeam(eng::TweenClip* beam, int32_t column, bool classic) {
  if (!beam) return;
  float cell = classic ? 100.0f : 80.0f;
  eng::Vec2 at = beam->transform().anchoredPosition();
  beam->transform().SetAnchoredPosition({static_cast<float>(kMiddleColumn - column) * cell, at.y});
}
}  // namespace

NewRowlaser* NewRowlaser::Create(int32_t type) {
  NewRowlaser* laser = CreatePiece<NewRowlaser>("Prefabs/NewRowlaser", type);
  if (laser) laser->HideLaser();
  return laser;
}

void NewRowlaser::OnPlaced() { CentreRowBeam(mRowLaserAnimation.Get(), mColumn, IsClassic()); }

void NewRowlaser::RowLaserHit(NewBall*) {
  Fire(RowBricks());
  ArmRemoval(&NewRowlaser::RowLaserDead);
}

NewColumnLaser* NewColumnLaser::Create(int32_t type) {
  NewColumnLaser* laser = CreatePiece<NewColumnLaser>("Prefabs/NewColumnLaser", type);
  if (laser) laser->HideLaser();
  return laser;
}

void NewColumnLaser::ColumnLaserHit(NewBall*) {
  Fire(ColumnBricks());
  ArmRemoval(&NewColumnLaser::ColumnLaserDead);
}

NewCrossLaser* NewCrossLaser::Create(int32_t type) {
  NewCrossLaser* laser = CreatePiece<NewCrossLaser>("Prefabs/NewCrossLaser", type);
  if (laser) laser->HideLaser();
  return laser;
}

void NewCrossLaser::HideLaser() {
  HideBeam(mRowLaserAnimation.Get(), true);
  HideBeam(mColumnLaserAnimation.Get(), false);
}

void NewCrossLaser::ShowLaser() {
  RestartBeam(mRowLaserAnimation.Get());
  RestartBeam(mColumnLaserAnimation.Get());
}

void NewCrossLaser::OnPlaced() { CentreRowBeam(mRowLaserAnimation.Get(), mColumn, IsClassic()); }

void NewCrossLaser::CrossLaserHit(NewBall*) {
  Fire(CrossBricks());
  ArmRemoval(&NewCrossLaser::CrossLaserDead);
}

}  // namespace game
