#pragma once
#include <cstdint>
#include <optional>
#include <random>

#include "engine/core/Math.h"

/// The aiming rule of the built-in bots (classic and daily challenge): among candidate angles,
/// the one whose ball path first meets the lowest brick, jittered a little; and the drag a
/// finger makes to aim at an angle.
namespace game {

/// What a launcher's aim guide knows: where balls leave, their size and what they bounce off.
struct AimProbe {
  eng::Vec2 origin{};     // world units
  float ballRadius = 0;   // world units
  float maxDistance = 0;  // world units searched along each candidate
  uint32_t layerMask = 0;
};

class Player;

/// The probe of `player`'s launcher (its gun and the aim guide on its line); nullopt while the
/// launcher is not built.
[[nodiscard]] std::optional<AimProbe> ProbeOfLauncher(const Player& player);

inline constexpr float kAimMinDegrees = 10, kAimMaxDegrees = 170;

/// Degrees (0 = right, 90 = up) for the next volley, drawn with `rng`; a random wide angle when
/// no candidate path meets a brick.
[[nodiscard]] float ChooseAimAngle(const AimProbe& probe, std::mt19937& rng);

/// The drag that aims at `degrees` on a screen of `screenPixels` (pixels from the top left):
/// from the screen's centre, pulled back against the aim as a player pulls the launcher.
struct AimDrag {
  eng::Vec2 start, end;
};
[[nodiscard]] AimDrag DragForAngle(float degrees, eng::Vec2 screenPixels);

}  // namespace game
