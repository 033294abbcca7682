#pragma once
#include <cstdint>

/// The layer matrix of the play field. Besides the layers of play/LayerManager.h (walls 5,
/// balls 8, bricks 9, items 10, recalled balls 12) the field uses two of its own, which the
/// screens put on their objects:
///   - kLayerBottomBorder (11): the solid bottom edge at the launcher line;
///   - kLayerDeadLine (13): the deadline trigger below the warning row.
/// Balls meet walls, bricks, items (triggers) and the bottom border; recalled balls meet only
/// the bottom border (they drop straight down, so walls do not matter); bricks and items meet
/// only the deadline; balls never meet balls.
namespace game {

inline constexpr int32_t kLayerBottomBorder = 11;
inline constexpr int32_t kLayerDeadLine = 13;

/// Sets the matrix on the current scene's physics; call once after the scene is made.
void ConfigurePhysicsLayers();

}  // namespace game
