/*
 * Maps the world points to painter pixels and paints them in one call when there is no fade,
 * otherwise as dots or pieces that each get their own alpha. The fade goes by distance for dotted
 * lines but by segment index for solid and dashed ones, so there each segment takes an equal share
 * of it, however long it is.
 */
#include "engine/ui/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Painter.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

constexpr int kFadePiecesPerSegment = 8;

// Dots every `spacing` pixels from the start, each faded by how far along the line it sits.
void DrawFadingDots(Painter& painter, const std::vector<Vec2>& points, float dotRadius, float spacing, Color color,
                    float endAlpha) {
  // A step of at least one pixel keeps the dot loop below finite.
  spacing = std::max(spacing, 1.0f);
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).Length();
  float travelled = 0, nextDot = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec2 a = points[i - 1], b = points[i];
    const float length = (b - a).Length();
    // `nextDot` carries over corners: with spacing 30 and segments of 50 and 40, dots fall at 0,
    // 30, 60 and 90, the third one 10 into the second segment.
    while (nextDot <= travelled + length) {
      const float t = length > 0 ? (nextDot - travelled) / length : 0;
      const float along = total > 0 ? nextDot / total : 0;
      painter.FillCircle(Lerp(a, b, t), dotRadius, color.WithAlpha(color.a * Lerp(1.0f, endAlpha, along)));
      nextDot += spacing;
    }
    travelled += length;
  }
}

}  // namespace

void LineRenderer::Draw(DrawContext& ctx) {
  // A single point paints nothing, even in the dotted style.
  if (positions_.size() < 2 || color.a <= 0) return;
  const float k = ctx.canvas.scaleFactor();
  const float widthPx = width * k, spacingPx = spacing * k;
  if (widthPx <= 0) return;
  std::vector<Vec2> points;
  points.reserve(positions_.size());
  for (const Vec3& p : positions_) points.push_back(ctx.canvas.WorldToPainter(p.xy()));
  Painter& painter = ctx.painter;

  if (endAlpha >= 1) {
    switch (style) {
      case Style::Solid: painter.DrawPolyline(points, widthPx, color); break;
      case Style::Dotted: if (spacingPx > 0) painter.DrawDottedLine(points, widthPx / 2, spacingPx, color); break;
      case Style::Dashed: if (spacingPx > 0) painter.DrawDashedLine(points, widthPx, spacingPx, spacingPx, color); break;
    }
    return;
  }
  if (style == Style::Dotted) {
    if (spacingPx > 0) DrawFadingDots(painter, points, widthPx / 2, spacingPx, color, endAlpha);
    return;
  }
  // Solid lines fade in short pieces; dashed ones a segment at a time (the dashes restart there).
  const int pieces = style == Style::Solid ? kFadePiecesPerSegment : 1;
  const size_t segments = points.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    for (int j = 0; j < pieces; ++j) {
      const float t0 = static_cast<float>(j) / pieces, t1 = static_cast<float>(j + 1) / pieces;
      // Alpha is taken at the piece's middle: with two solid segments, the first piece sits at (0
      // + 1/16) / 2 = 1/32 of the line.
      const float along = (static_cast<float>(i) + (t0 + t1) / 2) / static_cast<float>(segments);
      const Color c = color.WithAlpha(color.a * Lerp(1.0f, endAlpha, along));
      const Vec2 piece[2] = {Lerp(points[i], points[i + 1], t0), Lerp(points[i], points[i + 1], t1)};
      if (style == Style::Solid)
        painter.DrawLine(piece[0], piece[1], widthPx, c);
      else if (spacingPx > 0)
        painter.DrawDashedLine(piece, widthPx, spacingPx, spacingPx, c);
    }
  }
}

}  // namespace eng
