#pragma once
#include "engine/core/Component.h"

/// The trigger across the challenge field below the warning row: a brick entering it ends the
/// challenge at once with that brick's row, an item piece entering it is removed.
namespace game {

class DeadLineCheckChallenge : public eng::Component {
 public:
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace game
