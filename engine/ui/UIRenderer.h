#pragma once

/// Draws a scene: every Graphic of every active object in tree order, with canvas-group fades
/// and rect-mask clips applied to their subtrees.
namespace eng {

class GameObject;
struct DrawContext;

void RenderTree(GameObject& root, DrawContext& ctx);

}  // namespace eng
