#pragma once
#include <cstdint>

#include "base/Singleton.h"

/// The physics layers by which every contact handler tells walls, balls, bricks, items and
/// recalled balls apart.
namespace game {

class LayerManager : public Singleton<LayerManager> {
 public:
  const int32_t LayerUI = 5;            // the field's walls
  const int32_t LayerBall = 8;          // balls in play
  const int32_t LayerBrick = 9;         // bricks
  const int32_t LayerProperty = 10;     // item pieces
  const int32_t LayerFallingBall = 12;  // balls being recalled
};

/// The same numbers for code that runs before any scene (layer matrix set-up, scene content).
namespace layers {
inline constexpr int32_t kUI = 5;
inline constexpr int32_t kBall = 8;
inline constexpr int32_t kBrick = 9;
inline constexpr int32_t kProperty = 10;
inline constexpr int32_t kFallingBall = 12;
}  // namespace layers

}  // namespace game
