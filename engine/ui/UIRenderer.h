#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

/// Draws a scene: every Graphic of every active object in tree order, with canvas-group fades
/// and rect-mask clips applied to their subtrees.
namespace eng {

class GameObject;
struct DrawContext;

/// Marks a subtree that draws after everything else in the scene (ads and other overlays), whatever
/// comes after it in the tree: world-space effects parented outside the canvas included. It draws
/// outside the fades and clips of its parents. The marked objects are kept in a short list, so the
/// draw walk does not look for the component on every object.
class DrawOnTop : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  /// Whether `object` carries a live DrawOnTop.
  [[nodiscard]] static bool Marks(const GameObject& object);
};

void RenderTree(GameObject& root, DrawContext& ctx);

}  // namespace eng
