#pragma once
#include "play/ItemPiece.h"

/// The column laser (cell code 9): every ball passing it takes one point from each brick of its
/// column in the newest nine floors; stays until the end of the turn.
namespace game {

class NewColumnLaser : public LaserItemPiece {
 public:
  eng::Handle<eng::TweenClip> mColumnLaserAnimation;

  static NewColumnLaser* Create(int32_t type);
  void ColumnLaserHit(NewBall* ball);
  void ColumnLaserDead() { RemoveFromField(); }
  void HideLaser() { HideBeam(mColumnLaserAnimation.Get(), false); }
  void ShowLaser() { RestartBeam(mColumnLaserAnimation.Get()); }

 protected:
  void OnBallEnter(NewBall* ball) override { ColumnLaserHit(ball); }
  void ShowBeams() override { ShowLaser(); }
};

}  // namespace game
