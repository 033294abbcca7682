#pragma once
#include "play/ItemPiece.h"

/// The row laser (cell code 8): every ball passing it takes one point from each brick of its
/// floor; stays until the end of the turn.
namespace game {

class NewRowlaser : public LaserItemPiece {
 public:
  eng::Handle<eng::TweenClip> mRowLaserAnimation;

  static NewRowlaser* Create(int32_t type) { return CreateLaser<NewRowlaser>("Prefabs/NewRowlaser", type); }
  void RowLaserHit(NewBall* ball);
  void RowLaserDead() { RemoveFromField(); }
  void HideLaser() override { HideBeam(mRowLaserAnimation.Get(), true); }
  void ShowLaser() override { RestartBeam(mRowLaserAnimation.Get()); }

 protected:
  void OnBallEnter(NewBall* ball) override { RowLaserHit(ball); }
  void OnPlaced() override { CentreRowBeam(mRowLaserAnimation.Get()); }
};

}  // namespace game
