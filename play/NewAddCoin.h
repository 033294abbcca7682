#pragma once
#include "play/ItemPiece.h"

/// The coin pick-up (cell code 3): one coin, saved at once.
namespace game {

class NewAddCoin : public CollectItemPiece {
 public:
  static NewAddCoin* Create(int32_t type) { return CreatePiece<NewAddCoin>("Prefabs/NewAddCoin", type); }
  void AddCoinHit();
  /// Burst, cell cleared, piece destroyed (also when the deadline takes it).
  void AddCoinDead();

 protected:
  void OnBallEnter(NewBall*) override { AddCoinHit(); }
};

}  // namespace game
