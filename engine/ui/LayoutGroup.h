#pragma once
#include "engine/core/Component.h"

/// Lays its active rect children out in one row from the left, each in a cell `cellWidth` wide
/// (0: the child's own width) with `spacing` between cells, centred from top to bottom within the
/// padding. Re-laid at the end of every frame, or at once with LayoutNow. Canvas units.
namespace eng {

class HorizontalLayoutGroup : public Component {
 public:
  int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  float spacing = 0;
  float cellWidth = 0;

  void LayoutNow();
  void LateUpdate() override { LayoutNow(); }
};

}  // namespace eng
