#pragma once
#include "engine/core/GameObject.h"

/// The how-to-play guide, registered as "Prefabs/UITipGuide": pages of short illustrated lines
/// (aiming and bricks, every pick-up, both props, checkpoints and the second chance) in a paged
/// scroll view; a swipe or a tap on a dot turns the page, a long page scrolls up and down.
namespace game {

eng::GameObject* BuildGuideDialog(eng::GameObject* parent);

}  // namespace game
