#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {
namespace {

constexpr float kFanStepDegrees = 6;

// Where a ray from the centre of an upright shape, `degrees` clockwise from straight up, leaves it.
Vec2 EdgePoint(Shape shape, Rect r, float degrees) {
  const float a = degrees * kDegToRad;
  const Vec2 dir{std::sin(a), -std::cos(a)};
  const float hw = r.w / 2, hh = r.h / 2;
  if (shape == Shape::Circle || shape == Shape::Ring) {
    const float radius = std::min(hw, hh);
    return r.Center() + dir * radius;
  }
  const float reach = std::max(std::abs(dir.x) / hw, std::abs(dir.y) / hh);
  return r.Center() + dir / reach;
}

// The angles of a fan from `from` to `to` degrees: even steps plus the rect's corners, so the
// outline stays exact along straight edges.
std::vector<float> FanAngles(Rect r, float from, float to) {
  std::vector<float> angles;
  for (float a = from; a < to; a += kFanStepDegrees) angles.push_back(a);
  const float corner = std::atan2(r.w, r.h) * kRadToDeg;
  for (float c : {corner, 180 - corner, 180 + corner, 360 - corner})
    if (c > from && c < to) angles.push_back(c);
  angles.push_back(to);
  std::sort(angles.begin(), angles.end());
  return angles;
}

// A pie of the shape from straight up, clockwise, over `amount` of the full turn.
void PaintRadialFill(Painter& painter, Shape shape, Rect r, Color color, float ringWidthPx, float amount,
                     float degrees) {
  const float end = amount * 360.0f;
  const Vec2 center = r.Center();
  if (shape == Shape::Ring) {
    const float half = std::min(r.w, r.h) / 2;
    const float width = std::clamp(ringWidthPx, 0.0f, half);
    if (width <= 0) return;
    std::vector<Vec2> arc;
    for (float a : FanAngles(r, 0, end)) {
      const float rad = a * kDegToRad;
      arc.push_back(center + Vec2{std::sin(rad), -std::cos(rad)} * (half - width / 2));
    }
    painter.DrawPolyline(arc, width, color, Turn{center, degrees});
    return;
  }
  // Pieces of at most half a turn stay convex.
  for (float from = 0; from < end; from += 180.0f) {
    const float to = std::min(end, from + 180.0f);
    std::vector<Vec2> piece{center};
    for (float a : FanAngles(r, from, to)) piece.push_back(EdgePoint(shape, r, a));
    painter.FillConvexPolygon(piece, color, Turn{center, degrees});
  }
}

// The part of `r` a linear fill covers: horizontal from the left, vertical from the bottom.
Rect LinearFillPart(Rect r, bool horizontal, float amount) {
  if (horizontal) return {r.x, r.y, r.w * amount, r.h};
  return {r.x, r.y + r.h * (1 - amount), r.w, r.h * amount};
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

void Image::Draw(DrawContext& ctx) {
  const std::array<Vec2, 4> corners = PainterCorners(ctx.canvas);
  const PainterBox box = BoxOf(corners);
  const Rect r = box.rect;
  if (r.w <= 0 || r.h <= 0) return;
  const float k = PixelsPerLocalUnit(transform(), ctx.canvas);
  const float radius = cornerRadius * k, ring = ringWidth * k;
  Painter& painter = ctx.painter;

  const float amount = fillMethod == FillMethod::None ? 1.0f : fillAmount_;
  if (amount >= 1) {
    PaintShape(painter, shape, r, color, radius, ring, box.degrees);
  } else if (amount > 0 && fillMethod == FillMethod::Radial360) {
    PaintRadialFill(painter, shape, r, color, ring, amount, box.degrees);
  } else if (amount > 0) {
    const Rect part = LinearFillPart(r, fillMethod == FillMethod::Horizontal, amount);
    if (box.degrees == 0) {
      // Upright: the whole shape, cut by a clip.
      painter.PushClip(part);
      PaintShape(painter, shape, r, color, radius, ring);
      painter.PopClip();
    } else {
      // Turned: the shape squeezed into the filled part, turned about the whole rect's centre.
      const Vec2 offset = Rotate(part.Center() - r.Center(), box.degrees);
      const Vec2 c = r.Center() + offset;
      PaintShape(painter, shape, {c.x - part.w / 2, c.y - part.h / 2, part.w, part.h}, color, radius, ring,
                 box.degrees);
    }
  }

  if (outlineWidth > 0 && outlineColor.a > 0)
    StrokeShape(painter, shape, r, outlineColor, radius, outlineWidth * k, box.degrees);
  if (decoration) decoration(ctx, BoundsOf(corners), color);
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  const std::array<Vec2, 4> corners = PainterCorners(ctx.canvas, size);
  const PainterBox box = BoxOf(corners);
  if (box.rect.w <= 0 || box.rect.h <= 0) return;
  // Sprites have no ring width of their own: an eighth of their size.
  const float ring = std::min(box.rect.w, box.rect.h) / 8;
  PaintShape(ctx.painter, shape, box.rect, color, 0, ring, box.degrees);
  if (decoration) decoration(ctx, BoundsOf(corners), color);
}

}  // namespace eng
