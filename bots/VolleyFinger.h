#pragma once
#include "bots/AimRule.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"

/// The finger of a bot firing one volley through the input state: pressed at the drag's start,
/// moved to its end, held a moment, lifted; then it watches the launcher's volley and points at
/// the speed-up button once its gauge is full, as a player taps it. Shared by the bots.
namespace game {

class Player;

class VolleyFinger {
 public:
  struct Progress {
    bool volleyStarted = false;              // the launcher's volley began this frame
    eng::Transform* speedUpToTap = nullptr;  // the speed-up button, to be tapped now (once a volley)
    bool ended = false;                      // the volley has landed, or the release fired none
  };

  /// Puts the finger down at the start of `drag`.
  void Press(eng::InputState& input, const AimDrag& drag);
  /// One frame of the shot on `player`'s launcher (null: the screen has none).
  Progress Step(eng::InputState& input, const Player* player);

 private:
  enum class Stage { Pressed, Dragged, Flying };
  Stage stage_ = Stage::Pressed;
  int frames_ = 0;
  eng::Vec2 end_{};
  bool counted_ = false;
  bool speedUpShown_ = false;
};

}  // namespace game
