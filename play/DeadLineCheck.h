#pragma once
#include "engine/core/Component.h"

/// The trigger across the classic field below the warning row: a brick entering it ends the
/// game, an item piece entering it is removed without effect for the player.
namespace game {

class NewBrick;
struct FieldContext;

/// What both deadlines do first with a collider entering them: item pieces are removed (their
/// own removal, without effect for the player); the brick that entered is returned, else null.
/// `context` is the deadline's field's (its physics layers tell bricks and items from the rest).
NewBrick* DeadLineContact(eng::Collider2D* other, const FieldContext& context);

class DeadLineCheck : public eng::Component {
 public:
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace game
