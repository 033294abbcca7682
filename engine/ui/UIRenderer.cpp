#include "engine/ui/UIRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Painter.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace eng {

void RenderTree(GameObject& root, DrawContext& ctx) {
  if (!root.activeInHierarchy() || root.IsDestroyRequested()) return;
  const CanvasGroup* group = root.GetComponent<CanvasGroup>();
  if (group && !group->enabled()) group = nullptr;
  if (group && group->alpha <= 0) return;  // nothing of the subtree would show
  const RectMask2D* mask = root.GetComponent<RectMask2D>();
  if (mask && !mask->enabled()) mask = nullptr;

  if (group) ctx.painter.PushAlpha(group->alpha);
  if (mask) ctx.painter.PushClip(BoundsOf(PainterCornersOf(root.transform(), ctx.canvas)));

  // Index loops: drawing must not reshape the tree, but a decoration could still add to it.
  const auto& components = root.components();
  for (size_t i = 0; i < components.size(); ++i) {
    auto* graphic = dynamic_cast<Graphic*>(components[i].get());
    if (graphic && graphic->enabled() && !graphic->IsDestroyRequested()) graphic->Draw(ctx);
  }
  const auto& children = root.children();
  for (size_t i = 0; i < children.size(); ++i) RenderTree(*children[i], ctx);

  if (mask) ctx.painter.PopClip();
  if (group) ctx.painter.PopAlpha();
}

}  // namespace eng
