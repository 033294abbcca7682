/*
 * Reads a launcher's aim guide into a probe, sweeps circle casts over the candidate angles to pick
 * one, and turns an angle into a screen drag. The caller passes each result on to the next
 * function.
 */
#include "bots/AimRule.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics2d/ScenePhysics.h"
#include "play/LayerManager.h"
#include "play/Player.h"
#include "ui/AimGuide.h"

namespace game {

namespace {
constexpr float kAngleStepDegrees = 2;
constexpr float kDragShareOfScreen = 0.3f;
}  // namespace

std::optional<AimProbe> ProbeOfLauncher(const Player& player) {
  const AimGuide* guide = player.mLine ? player.mLine->GetComponent<AimGuide>() : nullptr;
  if (!player.mGun || !guide) return std::nullopt;
  return AimProbe{player.mGun->transform().position().xy(), guide->ballRadius, guide->maxDistance, guide->layerMask};
}

float ChooseAimAngle(const AimProbe& probe, std::mt19937& rng) {
  std::uniform_real_distribution<float> jitter(-1.5f, 1.5f);
  std::uniform_real_distribution<float> wide(30, 150);
  std::uniform_real_distribution<float> tieBreak(0, 0.15f);  // world units

  std::optional<float> best;
  float bestScore = 0;
  for (float a = kAimMinDegrees; a <= kAimMaxDegrees; a += kAngleStepDegrees) {
    const eng::Vec2 direction{std::cos(a * eng::kDegToRad), std::sin(a * eng::kDegToRad)};
    auto hit = eng::ScenePhysics::Current().CircleCast(probe.origin, probe.ballRadius, direction, probe.maxDistance,
                                                       probe.layerMask);
    // Bounces are not followed: a path that meets anything but a brick first is dropped.
    if (!hit || !hit->gameObject || hit->gameObject->layer() != layers::kBrick) continue;
    // The lower the brick, the nearer it is to the deadline.
    const float score = -hit->point.y + tieBreak(rng);
    // A brick hit at y = -2 scores 2 to 2.15, so the random part only reorders hits less than 0.15
    // apart in height.
    if (!best || score > bestScore) {
      best = a;
      bestScore = score;
    }
  }
  // Jitter can overshoot the sweep's ends, so 170 + 1.5 is clamped back to 170.
  return std::clamp(best.value_or(wide(rng)) + jitter(rng), kAimMinDegrees, kAimMaxDegrees);
}

AimDrag DragForAngle(float degrees, eng::Vec2 screenPixels) {
  // On 540 by 960 the length is 162, so 90 degrees drags from (270, 480) to (270, 318).
  const float length = kDragShareOfScreen * std::min(screenPixels.x, screenPixels.y);
  const eng::Vec2 start = screenPixels * 0.5f;
  // Pixels count downwards, so the drag's y runs against the aim's.
  return {start, start + eng::Vec2{std::cos(degrees * eng::kDegToRad), -std::sin(degrees * eng::kDegToRad)} * length};
}

}  // namespace game
