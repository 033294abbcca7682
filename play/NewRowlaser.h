#pragma once
#include "play/ItemPiece.h"

/// The row laser (cell code 8): every ball passing it takes one point from each brick of its
/// floor; stays until the end of the turn.
namespace game {

class NewRowlaser : public LaserItemPiece {
 public:
  eng::Handle<eng::TweenClip> mRowLaserAnimation;

  static NewRowlaser* Create(int32_t type);
  void RowLaserHit(NewBall* ball);
  void RowLaserDead() { RemoveFromField(); }
  void HideLaser() { HideBeam(mRowLaserAnimation.Get(), true); }
  void ShowLaser() { RestartBeam(mRowLaserAnimation.Get()); }

 protected:
  void OnBallEnter(NewBall* ball) override { RowLaserHit(ball); }
  void OnPlaced() override;
  void ShowBeams() override { ShowLaser(); }
};

}  // namespace game
