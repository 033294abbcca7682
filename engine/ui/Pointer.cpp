/*
 * The queries forward to the one InputState that SetState installs and report no input while it is
 * null; positions are turned from y down to y up on the way out.
 */
#include "engine/ui/Pointer.h"

#include "engine/ui/Canvas.h"

namespace eng::Input {
namespace {

InputState* gState = nullptr;

// The input state counts pixels from the top; game code from the bottom of the fitted screen.
Vec2 ToYUp(Vec2 painter) {
  // On a screen 1000 high, y 200 from the top becomes 800. Without a main canvas there is no
  // height to subtract from, so the point goes back unflipped.
  const Canvas* canvas = Canvas::Main();
  if (!canvas) return painter;
  return {painter.x, canvas->screenSize().y - painter.y};
}

}  // namespace

void SetState(InputState* state) { gState = state; }
InputState* State() { return gState; }

bool GetMouseButton(int button) { return gState && gState->GetMouseButton(button); }
bool GetMouseButtonDown(int button) { return gState && gState->GetMouseButtonDown(button); }
bool GetMouseButtonUp(int button) { return gState && gState->GetMouseButtonUp(button); }
Vec2 mousePosition() { return gState ? ToYUp(gState->MousePosition()) : Vec2{}; }
Vec2 mouseScrollDelta() { return gState ? gState->ScrollDelta() : Vec2{}; }
int touchCount() { return gState ? gState->TouchCount() : 0; }

Touch GetTouch(int index) {
  if (!gState || index < 0 || index >= gState->TouchCount()) return Touch{.phase = TouchPhase::Stationary};
  Touch touch = gState->GetTouch(index);
  touch.position = ToYUp(touch.position);
  // A movement only changes sign: the screen height cancels out between two points.
  touch.deltaPosition.y = -touch.deltaPosition.y;
  return touch;
}

bool BackKeyDown() { return gState && gState->BackPressed(); }

}  // namespace eng::Input
