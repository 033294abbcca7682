/*
 * Reads one finger or the mouse as a drag and derives its threshold, line and angle from the begin
 * and end points the caller keeps.
 */
#include "play/DragInput.h"

#include <cmath>

#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"

namespace game::drag {

bool Pressed() {
  if (eng::Input::GetMouseButtonDown(0)) return true;
  return eng::Input::touchCount() > 0 && eng::Input::GetTouch(0).phase == eng::TouchPhase::Began;
}

bool Held() { return eng::Input::GetMouseButton(0) || eng::Input::touchCount() > 0; }

bool Released() {
  if (eng::Input::GetMouseButtonUp(0)) return true;
  return eng::Input::touchCount() > 0 && eng::Input::GetTouch(0).phase == eng::TouchPhase::Ended;
}

eng::Vec2 Position() {
  // A touch takes precedence over the mouse position.
  return eng::Input::touchCount() > 0 ? eng::Input::GetTouch(0).position : eng::Input::mousePosition();
}

bool PassedThreshold(eng::Vec2 begin, eng::Vec2 end) {
  // The axes are tested separately: a drag of 79 by 79 pixels does not pass, although it is longer
  // than 80.
  return std::fabs(end.x - begin.x) >= kThresholdPixels || std::fabs(end.y - begin.y) >= kThresholdPixels;
}

std::vector<eng::Vec3> LinePoints(eng::Vec2 begin, eng::Vec2 end) {
  constexpr float kLineDepth = 90;
  return {eng::Camera::ScreenToWorldPoint(begin, kLineDepth), eng::Camera::ScreenToWorldPoint(end, kLineDepth)};
}

// The result lies between -180 and 180, with 90 pointing straight up the screen.
float Angle(eng::Vec2 begin, eng::Vec2 end) { return std::atan2(end.y - begin.y, end.x - begin.x) * eng::kRadToDeg; }

}  // namespace game::drag
