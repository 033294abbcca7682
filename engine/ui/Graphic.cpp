/*
 * Turns an object's local rect into four painter-pixel corners and derives the rest from them:
 * bounds, an upright box plus turn for drawing, and touch tests. Corners pass through the object's
 * world matrix, then the canvas's view. The order lower-left, lower-right, upper-right, upper-left
 * must hold, since the box code reads its edges by index.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {
std::array<Vec2, 4> CornersOf(const Rect& local, const Affine2& toWorld, const Canvas& canvas) {
  const Vec2 local4[4] = {{local.x, local.y},
                          {local.x + local.w, local.y},
                          {local.x + local.w, local.y + local.h},
                          {local.x, local.y + local.h}};
  std::array<Vec2, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = canvas.WorldToPainter(toWorld.Apply(local4[i]));
  return out;
}
}  // namespace

std::array<Vec2, 4> PainterCornersOf(const Transform& transform, const Canvas& canvas, Vec2 fallbackSize) {
  Rect local = transform.isRect() ? transform.LocalRect()
                                  : Rect{-fallbackSize.x / 2, -fallbackSize.y / 2, fallbackSize.x, fallbackSize.y};
  return CornersOf(local, transform.LocalToWorld(), canvas);
}

std::array<Vec2, 4> PainterCornersOf(const Affine2& toWorld, const Canvas& canvas, Vec2 size) {
  return CornersOf(Rect{-size.x / 2, -size.y / 2, size.x, size.y}, toWorld, canvas);
}

Rect BoundsOf(const std::array<Vec2, 4>& corners) {
  float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (const Vec2& p : corners) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return {left, top, right - left, bottom - top};
}

PainterBox BoxOf(const std::array<Vec2, 4>& corners) {
  const Vec2 across = corners[1] - corners[0];
  const Vec2 up = corners[3] - corners[0];
  const float w = across.Length(), h = up.Length();
  // The turn follows the rect's up edge, which points straight up on screen (0, -1) when upright;
  // a mirrored object keeps its up edge, so it is not mistaken for a half turn.
  float degrees = 0;
  // Painter y runs down, so an upright up edge (0, -h) gives -90 + 90 = 0, and one pointing right
  // gives 90, a clockwise quarter turn. With no height, the bottom edge supplies the angle.
  if (h > 0)
    degrees = std::atan2(up.y, up.x) * kRadToDeg + 90.0f;
  else if (w > 0)
    degrees = std::atan2(across.y, across.x) * kRadToDeg;
  // An up edge pointing left gives 180 + 90 = 270, which becomes -90.
  if (degrees > 180.0f) degrees -= 360.0f;
  // Snaps to exactly 0, which Image::Draw compares against to choose its clipped fill.
  if (std::abs(degrees) < 0.01f) return {BoundsOf(corners), 0};
  const Vec2 center = (corners[0] + corners[2]) * 0.5f;
  return {{center.x - w / 2, center.y - h / 2, w, h}, degrees};
}

float PixelsPerLocalUnit(const Transform& transform, const Canvas& canvas) {
  const Vec2 scale = transform.LocalToWorld().Scale();
  // The smaller axis wins under uneven scaling: scales 0.01 and 0.02 at 50 pixels per world unit
  // give 0.5.
  return std::min(scale.x, scale.y) * canvas.PixelsPerWorldUnit();
}

bool QuadContains(const std::array<Vec2, 4>& corners, Vec2 point) {
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    // A point on an edge yields 0 and sets neither flag, so edges count as inside.
    const float side = Cross(corners[(i + 1) % 4] - corners[i], point - corners[i]);
    anyPositive |= side > 0;
    anyNegative |= side < 0;
  }
  if (anyPositive && anyNegative) return false;
  // A degenerate (zero-area) quad contains nothing.
  return anyPositive || anyNegative;
}

std::array<Vec2, 4> Graphic::PainterCorners(const Canvas& canvas, Vec2 fallbackSize) const {
  return PainterCornersOf(transform(), canvas, fallbackSize);
}

Rect Graphic::PainterRect(const Canvas& canvas, Vec2 fallbackSize) const {
  return BoundsOf(PainterCorners(canvas, fallbackSize));
}

bool Graphic::HitTest(const Canvas& canvas, Vec2 screen) const {
  // Without a fallback size, a plain object's quad has no area and is not hit.
  return QuadContains(PainterCorners(canvas), canvas.ScreenToPainter(screen));
}

}  // namespace eng
