/*
 * Walks the children with a running left edge `x`, giving each a cell and writing only the
 * anchors, pivot or position that differ.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"

namespace eng {

void HorizontalLayoutGroup::LayoutNow() {
  float x = static_cast<float>(paddingLeft);
  // Half the padding difference shifts the row's centre: bottom 20 and top 10 move it up by 5.
  const float y = static_cast<float>(paddingBottom - paddingTop) / 2;
  for (const auto& child : gameObject()->children()) {
    if (!child->activeSelf() || child->IsDestroyRequested()) continue;
    Transform& t = child->transform();
    if (!t.isRect()) continue;
    const float cell = cellWidth > 0 ? cellWidth : t.sizeDelta().x;
    if (t.anchorMin() != Vec2{0, 0.5f} || t.anchorMax() != Vec2{0, 0.5f}) t.SetAnchors({0, 0.5f}, {0, 0.5f});
    if (t.pivot() != Vec2{0.5f, 0.5f}) t.SetPivot({0.5f, 0.5f});
    const Vec2 at{x + cell / 2, y};
    if (t.anchoredPosition() != at) t.SetAnchoredPosition(at);
    x += cell + spacing;
  }
}

}  // namespace eng
