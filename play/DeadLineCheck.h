#pragma once
#include "engine/core/Component.h"

/// The trigger across the classic field below the warning row: a brick entering it ends the
/// game, an item piece entering it is removed without effect for the player.
namespace game {

class DeadLineCheck : public eng::Component {
 public:
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace game
