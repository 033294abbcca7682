#pragma once
#include "play/ItemPiece.h"

/// The faker pick-up (cell code 6): a ball passing it splits in two; stays until the end of the turn.
namespace game {

class NewFaker : public TurnItemPiece {
 public:
  static NewFaker* Create(int32_t type) { return CreatePiece<NewFaker>("Prefabs/NewFaker", type); }
  void FakerHit(NewBall* ball);
  void FakerDead() { RemoveFromField(); }

 protected:
  void OnBallEnter(NewBall* ball) override { FakerHit(ball); }
};

}  // namespace game
