#pragma once
#include "play/ItemPiece.h"

/// The column laser (cell code 9): every ball passing it takes one point from each brick of its
/// column in the newest nine floors; stays until the end of the turn.
namespace game {

class NewColumnLaser : public LaserItemPiece {
 public:
  eng::Handle<eng::TweenClip> mColumnLaserAnimation;

  static NewColumnLaser* Create(int32_t type) { return CreateLaser<NewColumnLaser>("Prefabs/NewColumnLaser", type); }
  void ColumnLaserHit(NewBall* ball);
  void ColumnLaserDead() { RemoveFromField(); }
  void HideLaser() override { HideBeam(mColumnLaserAnimation.Get(), false); }
  void ShowLaser() override { RestartBeam(mColumnLaserAnimation.Get()); }

 protected:
  void OnBallEnter(NewBall* ball) override { ColumnLaserHit(ball); }
};

}  // namespace game
