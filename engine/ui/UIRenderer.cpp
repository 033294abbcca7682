#include "engine/ui/UIRenderer.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Painter.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {

std::vector<Handle<GameObject>>& OnTopObjects() {
  static std::vector<Handle<GameObject>> objects;
  return objects;
}

}  // namespace

void DrawOnTop::Awake() { OnTopObjects().emplace_back(gameObject()); }

void DrawOnTop::OnDestroy() {
  std::erase_if(OnTopObjects(), [this](const Handle<GameObject>& h) { return !h || h.Get() == gameObject(); });
}

bool DrawOnTop::Marks(const GameObject& object) {
  for (const Handle<GameObject>& h : OnTopObjects())
    if (h.Get() == &object) return true;
  return false;
}

namespace {

/// Draws `root` and its subtree, leaving out (and collecting in `onTop`) the subtrees that draw last.
void DrawSubtree(GameObject& root, DrawContext& ctx, std::vector<GameObject*>* onTop) {
  if (!root.activeInHierarchy() || root.IsDestroyRequested()) return;
  if (onTop && !OnTopObjects().empty() && DrawOnTop::Marks(root)) {
    onTop->push_back(&root);
    return;
  }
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
    auto* graphic = ComponentCast<Graphic>(components[i].get());
    if (graphic && graphic->enabled() && !graphic->IsDestroyRequested()) graphic->Draw(ctx);
  }
  const auto& children = root.children();
  for (size_t i = 0; i < children.size(); ++i) DrawSubtree(*children[i], ctx, onTop);

  if (mask) ctx.painter.PopClip();
  if (group) ctx.painter.PopAlpha();
}

}  // namespace

void RenderTree(GameObject& root, DrawContext& ctx) {
  std::vector<GameObject*> onTop;
  DrawSubtree(root, ctx, &onTop);
  // An on-top subtree inside another one is drawn with it, in tree order.
  for (GameObject* layer : onTop) DrawSubtree(*layer, ctx, nullptr);
}

}  // namespace eng
