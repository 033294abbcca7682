#pragma once
#include "engine/core/GameObject.h"

/// The authored full-screen parts of the shell, built once under the canvas.
namespace game {

class UIHome;
class UILoadingScene;

/// The home screen (object "UIHome"): title, checkpoint line, play, daily challenge, options
/// and rating buttons, with its two entry animations.
UIHome* BuildHomeScreen(eng::GameObject* canvas);

/// The loading screen (object "UILoadingScene"): title and the climbing percentage; it covers
/// everything built before it.
UILoadingScene* BuildLoadingScreen(eng::GameObject* canvas);

}  // namespace game
