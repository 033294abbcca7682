/*
 * Sets which play field layers collide by closing every pair among them and then opening the few
 * that should meet.
 */
#include "scene/PhysicsLayers.h"

#include "engine/physics2d/ScenePhysics.h"
#include "play/LayerManager.h"

namespace game {

void ConfigurePhysicsLayers() {
  using namespace layers;
  eng::ScenePhysics& physics = eng::ScenePhysics::Current();
  const int32_t field[] = {kUI, kBall, kBrick, kProperty, kLayerBottomBorder, kFallingBall, kLayerDeadLine};
  // Covers each layer against itself too, which keeps balls apart. It must run before the meet
  // calls, or it would undo them.
  for (int32_t a : field)
    for (int32_t b : field) physics.SetLayerCollision(a, b, false);
  auto meet = [&physics](int32_t a, int32_t b) { physics.SetLayerCollision(a, b, true); };
  meet(kBall, kUI);
  meet(kBall, kBrick);
  meet(kBall, kProperty);
  meet(kBall, kLayerBottomBorder);
  meet(kFallingBall, kLayerBottomBorder);
  meet(kBrick, kLayerDeadLine);
  meet(kProperty, kLayerDeadLine);
}

}  // namespace game
