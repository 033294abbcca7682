#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Lays the active rect children of its object out in rows of `columns` cells, left to right
/// and top to bottom in child order, from its rect's upper-left corner. Sizes in local units.
namespace eng {

class GridLayoutGroup : public Component {
 public:
  int columns = 1;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};

  /// Places the children now (it also does so after every frame's updates).
  void Arrange();
  void LateUpdate() override { Arrange(); }
};

}  // namespace eng
