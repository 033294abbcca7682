#pragma once
#include "play/ItemPiece.h"

/// The cross laser (cell code 10): every ball passing it takes one point from each brick of its
/// floor and of its column (newest nine floors), a brick at the crossing once; stays until the
/// end of the turn.
namespace game {

class NewCrossLaser : public LaserItemPiece {
 public:
  eng::Handle<eng::TweenClip> mRowLaserAnimation;
  eng::Handle<eng::TweenClip> mColumnLaserAnimation;

  static NewCrossLaser* Create(int32_t type) { return CreateLaser<NewCrossLaser>("Prefabs/NewCrossLaser", type); }
  void CrossLaserHit(NewBall* ball);
  void CrossLaserDead() { RemoveFromField(); }
  void HideLaser() override;
  void ShowLaser() override;

 protected:
  void OnBallEnter(NewBall* ball) override { CrossLaserHit(ball); }
  void OnPlaced() override { CentreRowBeam(mRowLaserAnimation.Get()); }
};

}  // namespace game
