#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/LineRenderer.h"

/// The aim guide of the classic launcher: while its object is active it draws, on its line,
/// the path a ball would take from the launcher along the launcher's aim (straight up at
/// rotation 0) to the first wall or brick it meets, and a short piece of the bounce after it.
/// Lives on the launcher's aim object (a child of the launcher, turned with it).
namespace game {

class AimGuide : public eng::Component {
 public:
  eng::Handle<eng::LineRenderer> line;
  float ballRadius = 0.12f;       // world units
  float maxDistance = 30;         // world units searched along the aim
  float reflectedLength = 1.2f;   // world units of the path after the first bounce
  uint32_t layerMask = 0;         // what a ball bounces off: walls and bricks

  /// The points of the path from `origin` along `degrees` (0 = right, 90 = up), in world units.
  [[nodiscard]] static std::vector<eng::Vec2> TracePath(eng::Vec2 origin, float degrees, float ballRadius,
                                                        float maxDistance, float reflectedLength,
                                                        uint32_t layerMask);

  void LateUpdate() override;
};

}  // namespace game
