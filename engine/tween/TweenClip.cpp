/*
 * Plays a clip by keeping one clock and a direction: Update moves the clock and stops it at either
 * end, and Evaluate sets all tracks from the clock alone. Jumps, restarts and backward play
 * therefore share one path. PlayForward and PlayBackwards only set the direction, so nothing moves
 * until the next Update.
 */
#include "engine/tween/TweenClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

float TweenClip::OneLoop() const {
  float end = 0;
  for (const auto& t : tracks) end = std::max(end, t.delay + t.duration);
  return end;
}

float TweenClip::Duration() const { return OneLoop() * static_cast<float>(loops > 0 ? loops : 1); }

void TweenClip::Restart() {
  time_ = 0;
  direction_ = 1;
  Evaluate();
}

bool TweenClip::LetsTouch() const {
  switch (touchable) {
    case Touchable::Always:
      return true;
    case Touchable::AtRestAtStart:
      return direction_ == 0 && time_ <= 0;
    case Touchable::AtRestAtEnd:
      return direction_ == 0 && time_ >= Duration();
  }
  return true;
}

void TweenClip::PlayForward() { direction_ = 1; }
void TweenClip::PlayBackwards() { direction_ = -1; }

void TweenClip::GotoStart() {
  time_ = 0;
  direction_ = 0;
  Evaluate();
}

void TweenClip::GotoEnd() {
  time_ = Duration();
  direction_ = 0;
  Evaluate();
}

void TweenClip::OnEnable() {
  if (autoPlay) Restart();
}

void TweenClip::Update() {
  if (direction_ == 0) return;
  const Time& t = scene().time();
  float dt = unscaledTime ? t.unscaledDeltaTime : t.deltaTime;
  float total = Duration();
  bool forever = loops < 0;
  time_ += dt * static_cast<float>(direction_);
  // Keeps the overshoot, so a 2 s clip at 2.1 goes on from 0.1. The lower bound avoids a division
  // by zero for an empty clip.
  if (forever && direction_ > 0 && time_ >= total) time_ = std::fmod(time_, std::max(total, 1e-6f));
  if (time_ >= total && direction_ > 0) {
    time_ = total;
    // Cleared before the callback, which can then start the clip again without being undone.
    direction_ = 0;
    Evaluate();
    if (onForwardComplete) onForwardComplete();
    return;
  }
  if (time_ <= 0 && direction_ < 0) {
    time_ = 0;
    direction_ = 0;
    Evaluate();
    if (onBackwardComplete) onBackwardComplete();
    return;
  }
  Evaluate();
}

void TweenClip::Evaluate() {
  float loop = OneLoop();
  float local = time_;
  // With three loops of 0.5 s, time 1.2 falls 0.2 into a loop. At the very end (1.5) the remainder
  // would be 0 and snap the tracks to their start, so the time is left whole there.
  if (loop > 0 && loops != 1 && time_ < Duration()) local = std::fmod(time_, loop);
  Transform& tr = transform();
  for (const auto& track : tracks) {
    // A track of zero length jumps from start to end value once its delay is reached.
    float p = track.duration > 0 ? Clamp01((local - track.delay) / track.duration) : (local >= track.delay ? 1.0f : 0.0f);
    float e = eng::Evaluate(track.ease, p);
    Vec2 v = Lerp(track.from, track.to, e);
    switch (track.kind) {
      case TweenTrack::Kind::AnchoredPosition: tr.SetAnchoredPosition(v); break;
      case TweenTrack::Kind::LocalPosition: tr.SetLocalPosition(v); break;
      case TweenTrack::Kind::Scale: tr.SetLocalScale(Vec3{v.x, v.y, v.x}); break;
      case TweenTrack::Kind::Rotation: tr.SetLocalRotation(v.x); break;
      case TweenTrack::Kind::Custom: if (track.setter) track.setter(v.x); break;
    }
  }
}

}  // namespace eng
