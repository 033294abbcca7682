#pragma once
#include "play/ItemPiece.h"

/// The double-life pick-up (cell code 5): a ball passing it gets one extra life; stays until
/// the end of the turn.
namespace game {

class NewDoubleLife : public TurnItemPiece {
 public:
  static NewDoubleLife* Create(int32_t type) { return CreatePiece<NewDoubleLife>("Prefabs/NewDoubleLife", type); }
  void DoubleLifeHit(NewBall* ball);
  void DoubleLifeDead() { RemoveFromField(); }

 protected:
  void OnBallEnter(NewBall* ball) override { DoubleLifeHit(ball); }
};

}  // namespace game
