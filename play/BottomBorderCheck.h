#pragma once
#include "engine/core/Component.h"

/// The solid edge at the launcher line: every ball (in play or recalled) touching it loses a life.
namespace game {

class BottomBorderCheck : public eng::Component {
 public:
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
};

}  // namespace game
