#include "play/DragInput.h"

#include <cmath>

#include "engine/ads/SandboxAds.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"

namespace game::drag {

namespace {

bool RawPressed() {
  if (eng::Input::GetMouseButtonDown(0)) return true;
  return eng::Input::touchCount() > 0 && eng::Input::GetTouch(0).phase == eng::TouchPhase::Began;
}

bool RawHeld() { return eng::Input::GetMouseButton(0) || eng::Input::touchCount() > 0; }

bool RawReleased() {
  if (eng::Input::GetMouseButtonUp(0)) return true;
  return eng::Input::touchCount() > 0 && eng::Input::GetTouch(0).phase == eng::TouchPhase::Ended;
}

/// Whether the finger on screen went down on an ad: that touch is the ad's until it lifts, so it
/// neither aims nor fires. Decided once in the frame it goes down, whichever shooter asks first.
bool TouchIsAds() {
  static bool onAd = false;
  static uint64_t decidedFrame = UINT64_MAX;
  const uint64_t frame = eng::Scene::HasCurrent() ? eng::Scene::Current().time().frameCount : 0;
  if (RawPressed() && decidedFrame != frame) {
    decidedFrame = frame;
    onAd = eng::ads::AdUnder(Position());
  }
  if (!RawHeld() && !RawReleased()) onAd = false;
  return onAd;
}

}  // namespace

bool Pressed() { return RawPressed() && !TouchIsAds(); }

bool Held() { return RawHeld() && !TouchIsAds(); }

bool Released() { return RawReleased() && !TouchIsAds(); }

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
