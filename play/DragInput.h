#pragma once
#include <vector>

#include "engine/core/Math.h"

/// The finger as both shooters read it: touch 0, with the mouse's button 0 as its press, hold and
/// release; positions in screen pixels.
namespace game::drag {

/// Pixels a drag must go from its start, along either axis, before it aims.
inline constexpr float kThresholdPixels = 80;

[[nodiscard]] bool Pressed();
[[nodiscard]] bool Held();
[[nodiscard]] bool Released();
[[nodiscard]] eng::Vec2 Position();
[[nodiscard]] bool PassedThreshold(eng::Vec2 begin, eng::Vec2 end);
/// The drag line's two world points, begin first (the drag points seen by the camera at depth 90).
[[nodiscard]] std::vector<eng::Vec3> LinePoints(eng::Vec2 begin, eng::Vec2 end);
/// Direction from `begin` to `end` in degrees.
[[nodiscard]] float Angle(eng::Vec2 begin, eng::Vec2 end);

}  // namespace game::drag
