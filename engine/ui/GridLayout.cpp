/*
 * Numbers the active rect children and derives each one's row, column and centre from that number,
 * so skipped children leave no gap.
 */
#include "engine/ui/GridLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

void GridLayoutGroup::Arrange() {
  Transform& parent = transform();
  const int perRow = columns > 0 ? columns : 1;
  int index = 0;
  for (int i = 0; i < parent.childCount(); ++i) {
    Transform* child = parent.GetChild(i);
    if (!child->isRect() || !child->gameObject().activeSelf()) continue;
    const int row = index / perRow, column = index % perRow;
    ++index;
    // Cells 100 wide with spacing 10 put column 2's centre at 2 * 110 + 50 = 270.
    const Vec2 centre{column * (cellSize.x + spacing.x) + cellSize.x / 2,
                      -(row * (cellSize.y + spacing.y) + cellSize.y / 2)};
    child->MakeRect({0, 1}, {0, 1}, {0.5f, 0.5f}, cellSize, centre);
  }
}

}  // namespace eng
