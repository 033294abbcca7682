/*
 * Each LateUpdate takes the launcher's position and rotation, traces the ball's path with circle
 * casts and hands the points to the line. TracePath is static and keeps no state, so it can be
 * asked without a component. It follows at most one bounce, giving two points or three.
 */
#include "ui/AimGuide.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics2d/ScenePhysics.h"

namespace game {

namespace {
// Casts start this far off a surface they touch, so the next cast does not meet it again.
constexpr float kSurfaceGapWorld = 0.002f;
}  // namespace

std::vector<eng::Vec2> AimGuide::TracePath(eng::Vec2 origin, float degrees, float ballRadius, float maxDistance,
                                           float reflectedLength, uint32_t layerMask) {
  eng::ScenePhysics& physics = eng::ScenePhysics::Current();
  const float radians = degrees * eng::kDegToRad;
  const eng::Vec2 direction{std::cos(radians), std::sin(radians)};
  std::vector<eng::Vec2> points{origin};

  auto first = physics.CircleCast(origin, ballRadius, direction, maxDistance, layerMask);
  if (!first) {
    // Nothing in range: the path is one straight piece of full length.
    points.push_back(origin + direction * maxDistance);
    return points;
  }
  points.push_back(first->centre);

  const eng::Vec2 normal = first->normal.Normalized();
  // Mirrors the direction about the surface. Flying (0.6, 0.8) into a ceiling with normal (0, -1)
  // gives a dot of -0.8, so 1.6 normals are added and (0.6, -0.8) comes out.
  const eng::Vec2 bounced = direction - normal * (2 * eng::Dot(direction, normal));
  const eng::Vec2 restart = first->centre + normal * kSurfaceGapWorld;
  auto second = physics.CircleCast(restart, ballRadius, bounced, reflectedLength, layerMask);
  points.push_back(second ? second->centre : restart + bounced * reflectedLength);
  return points;
}

void AimGuide::LateUpdate() {
  if (!line) return;
  eng::Transform* launcher = transform().parent();
  if (!launcher) return;
  // The launcher points straight up at rotation 0.
  const float degrees = launcher->rotation() + 90;
  std::vector<eng::Vec3> positions;
  for (eng::Vec2 p : TracePath(launcher->position().xy(), degrees, ballRadius, maxDistance, reflectedLength,
                               layerMask)) {
    positions.emplace_back(p);
  }
  line->SetPositions(positions);
}

}  // namespace game
