/*
 * Paints small icons as plain shapes through the context's painter. Every point and stroke is a
 * fraction of the given rect, so an icon follows the size of its image and nothing is kept between
 * calls. The two public chevrons share one routine and differ only in a flag that mirrors it.
 */
#include "scene/Glyphs.h"

#include <algorithm>
#include <array>

#include "engine/platform/Painter.h"

namespace game::glyphs {

namespace {

// The tip sits a quarter of the width in from the side it points to, both ends a quarter in from
// the other. A 40 by 40 rect gets a stroke of 8; below 10 units the minimum of 2 takes over.
void PaintChevron(eng::Painter& painter, eng::Rect r, eng::Color color, bool left) {
  const float thickness = std::max(2.0f, std::min(r.w, r.h) * 0.2f);
  const float near = left ? r.x + r.w * 0.25f : r.x + r.w * 0.75f;
  const float far = left ? r.x + r.w * 0.75f : r.x + r.w * 0.25f;
  const std::array<eng::Vec2, 3> points{eng::Vec2{far, r.y + r.h * 0.1f}, eng::Vec2{near, r.y + r.h * 0.5f},
                                        eng::Vec2{far, r.y + r.h * 0.9f}};
  painter.DrawPolyline(points, thickness, color);
}

}  // namespace

void PaintVideoBadge(eng::DrawContext& ctx, eng::Rect r, eng::Color color) {
  ctx.painter.FillRoundedRect(r, std::min(r.w, r.h) * 0.22f, color);
  const eng::Vec2 c = r.Center();
  const float s = std::min(r.w, r.h) * 0.28f;
  const eng::Color hole{0.08f, 0.09f, 0.17f, 0.9f};
  ctx.painter.FillTriangle({c.x - s * 0.7f, c.y - s}, {c.x - s * 0.7f, c.y + s}, {c.x + s, c.y}, hole);
}

void PaintCheck(eng::DrawContext& ctx, eng::Rect r, eng::Color color) {
  const std::array<eng::Vec2, 3> points{eng::Vec2{r.x + r.w * 0.1f, r.y + r.h * 0.55f},
                                        eng::Vec2{r.x + r.w * 0.4f, r.y + r.h * 0.85f},
                                        eng::Vec2{r.x + r.w * 0.92f, r.y + r.h * 0.15f}};
  ctx.painter.DrawPolyline(points, std::max(2.0f, std::min(r.w, r.h) * 0.2f), color);
}

void PaintChevronLeft(eng::DrawContext& ctx, eng::Rect r, eng::Color color) { PaintChevron(ctx.painter, r, color, true); }
void PaintChevronRight(eng::DrawContext& ctx, eng::Rect r, eng::Color color) { PaintChevron(ctx.painter, r, color, false); }

}  // namespace game::glyphs
