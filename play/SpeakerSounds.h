#pragma once
#include "engine/platform/Synth.h"

/// The synthesised sounds of the field: short, each recognisable, the brick hit soft because it
/// plays all the time.
namespace game::sounds {

[[nodiscard]] eng::Pcm Shoot();
[[nodiscard]] eng::Pcm HitBrick();
[[nodiscard]] eng::Pcm GetStar();
[[nodiscard]] eng::Pcm HitDoubleLife();
[[nodiscard]] eng::Pcm HitFaker();
[[nodiscard]] eng::Pcm HitLaser();
[[nodiscard]] eng::Pcm NewCheckPoint();
[[nodiscard]] eng::Pcm Win();
[[nodiscard]] eng::Pcm MusicLoop();

}  // namespace game::sounds
