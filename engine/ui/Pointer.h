#pragma once
#include "engine/core/Math.h"
#include "engine/platform/Input.h"

/// Touch and mouse as game code reads them: screen pixels with y up (origin lower-left);
/// the mouse is touch 0; Escape is the back key. Reads the input state the host installed.
namespace eng::Input {

[[nodiscard]] bool GetMouseButton(int button);
[[nodiscard]] bool GetMouseButtonDown(int button);
[[nodiscard]] bool GetMouseButtonUp(int button);
[[nodiscard]] Vec2 mousePosition();
/// The mouse wheel's turn this frame in notches (y > 0: away from the player).
[[nodiscard]] Vec2 mouseScrollDelta();
[[nodiscard]] int touchCount();
/// Touch `index` with its position in screen pixels, y up.
[[nodiscard]] Touch GetTouch(int index);
[[nodiscard]] bool BackKeyDown();

/// The state read by the functions above (owned by the host or a test).
void SetState(InputState* state);
[[nodiscard]] InputState* State();

}  // namespace eng::Input
