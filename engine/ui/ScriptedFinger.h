#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

/// A finger for bots and scripted runs: a tap on the centre of a rect goes down one frame and up
/// the next, through the same input state the host's event poll fills.
namespace eng {

class Transform;
class Button;

class ScriptedFinger {
 public:
  explicit ScriptedFinger(InputState* input = nullptr) : input_(input) {}
  void SetInput(InputState* input) { input_ = input; }

  /// Presses on the centre of `target`'s rect; Lift() lifts it on the next frame.
  void Tap(Transform& target);
  /// Lifts the finger of a tap pressed last frame; false when none was down.
  bool Lift();
  [[nodiscard]] bool down() const { return down_; }

 private:
  InputState* input_ = nullptr;
  Vec2 at_{};
  bool down_ = false;
};

/// The first active, interactable button named `name` at or under `root`; null when none.
[[nodiscard]] Button* FindActiveButton(Transform& root, std::string_view name);

}  // namespace eng
