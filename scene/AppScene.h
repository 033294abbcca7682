#pragma once
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

/// The app's one scene: the root canvas (canvas, scaler, touch routing) fitted to a screen of
/// `screenPixels`, every resource template, the full-screen screens, the loading screen on top
/// and the app controller on the canvas. The start-up sequence begins at the scene's first update.
namespace game {

class UIControl;

UIControl* BuildAppScene(eng::Scene& scene, eng::Vec2 screenPixels);

}  // namespace game
