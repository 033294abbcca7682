#pragma once
#include "play/ItemPiece.h"

/// The extra-ball pick-up (cell code 2): one more ball for the volleys from the next turn on.
namespace game {

class NewAddBall : public CollectItemPiece {
 public:
  static NewAddBall* Create(int32_t type) { return CreatePiece<NewAddBall>("Prefabs/NewAddBall", type); }
  void AddBallHit();
  /// Burst, cell cleared, piece destroyed (also when the deadline takes it).
  void AddBallDead();

 protected:
  void OnBallEnter(NewBall*) override { AddBallHit(); }
};

}  // namespace game
