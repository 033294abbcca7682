/*
 * Gives each laser its hit: damage the bricks in its row, column or both, then arm its own removal
 * for the end of the turn. Every further ball fires again, but the removal is armed once.
 */
#include "play/NewColumnLaser.h"
#include "play/NewCrossLaser.h"
#include "play/NewRowlaser.h"

namespace game {

void NewRowlaser::RowLaserHit(NewBall*) {
  Fire(RowBricks());
  ArmRemoval(&NewRowlaser::RowLaserDead);
}

void NewColumnLaser::ColumnLaserHit(NewBall*) {
  Fire(ColumnBricks());
  ArmRemoval(&NewColumnLaser::ColumnLaserDead);
}

void NewCrossLaser::HideLaser() {
  HideBeam(mRowLaserAnimation.Get(), true);
  HideBeam(mColumnLaserAnimation.Get(), false);
}

void NewCrossLaser::ShowLaser() {
  RestartBeam(mRowLaserAnimation.Get());
  RestartBeam(mColumnLaserAnimation.Get());
}

void NewCrossLaser::CrossLaserHit(NewBall*) {
  Fire(CrossBricks());
  ArmRemoval(&NewCrossLaser::CrossLaserDead);
}

}  // namespace game
