/*
 * Fills or outlines a shape inside a pixel rect, choosing the painter call by shape. Polygon
 * corners are computed upright and the painter turns them about the rect's centre. Strokes of
 * rects, rounded rects and circles run half their width inside the edge, so that their outer side
 * meets the rect.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Painter.h"
#include "engine/ui/Graphic.h"

namespace eng {
namespace {

constexpr float kSqrt3 = 1.7320508f;

// Corners of the polygon shapes, upright, inside `r`.
std::vector<Vec2> PolygonOutline(Shape shape, Rect r) {
  const Vec2 c = r.Center();
  switch (shape) {
    case Shape::Triangle:  // points up
      return {{c.x, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    case Shape::Diamond:  // a square turned 45 degrees when the rect is square
      return {{c.x, r.y}, {r.x + r.w, c.y}, {c.x, r.y + r.h}, {r.x, c.y}};
    case Shape::Hexagon: {  // flat top and bottom, corners left and right
      // The hexagon is 2 * radius wide and sqrt(3) * radius tall, so the tighter side decides: a
      // 100 by 100 rect gives min(50, 57.7) = 50.
      const float radius = std::min(r.w / 2, r.h / kSqrt3);
      std::vector<Vec2> points;
      for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * kPi / 3;
        points.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
      }
      return points;
    }
    case Shape::Rect:
      return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    default:
      return {};
  }
}

// The inset stops at half the shorter side, so a large one flattens the rect but never makes its
// size negative.
Rect Inset(Rect r, float by) {
  by = std::min({by, r.w / 2, r.h / 2});
  return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

}  // namespace

void PaintShape(Painter& painter, Shape shape, Rect rect, Color color, float cornerRadiusPx, float ringWidthPx,
                float degrees) {
  if (rect.w <= 0 || rect.h <= 0 || color.a <= 0) return;
  const Vec2 center = rect.Center();
  const float half = std::min(rect.w, rect.h) / 2;
  switch (shape) {
    case Shape::Rect:
      painter.FillRect(rect, color, Turn{center, degrees});
      break;
    case Shape::RoundedRect:
      painter.FillRoundedRect(rect, std::clamp(cornerRadiusPx, 0.0f, half), color);
      break;
    case Shape::Circle:
      painter.FillCircle(center, half, color);
      break;
    case Shape::Ring: {
      const float width = std::clamp(ringWidthPx, 0.0f, half);
      // The stroke follows the middle of the band: half 50 and width 10 give radius 45, which
      // covers 40 to 50.
      if (width > 0) painter.StrokeCircle(center, half - width / 2, width, color);
      break;
    }
    case Shape::Triangle:
    case Shape::Diamond:
    case Shape::Hexagon: {
      const std::vector<Vec2> points = PolygonOutline(shape, rect);
      painter.FillConvexPolygon(points, color, Turn{center, degrees});
      break;
    }
    case Shape::None:
      break;
  }
}

void StrokeShape(Painter& painter, Shape shape, Rect rect, Color color, float cornerRadiusPx, float widthPx,
                 float degrees) {
  if (rect.w <= 0 || rect.h <= 0 || color.a <= 0 || widthPx <= 0) return;
  const Vec2 center = rect.Center();
  const float half = std::min(rect.w, rect.h) / 2;
  widthPx = std::min(widthPx, half);
  switch (shape) {
    case Shape::RoundedRect:
      // The path's radius shrinks with the inset: corner radius 12 and width 4 give 10, so the
      // outer edge keeps its 12.
      painter.StrokeRoundedRect(Inset(rect, widthPx / 2), std::max(0.0f, cornerRadiusPx - widthPx / 2), widthPx,
                                color);
      break;
    case Shape::Circle:
    case Shape::Ring:
      painter.StrokeCircle(center, half - widthPx / 2, widthPx, color);
      break;
    case Shape::Rect:
      // The plain stroke call takes no turn, so a turned rect falls through and is drawn as a
      // closed polyline.
      if (degrees == 0) {
        painter.StrokeRect(Inset(rect, widthPx / 2), widthPx, color);
        break;
      }
      [[fallthrough]];
    case Shape::Triangle:
    case Shape::Diamond:
    case Shape::Hexagon: {
      std::vector<Vec2> points = PolygonOutline(shape, shape == Shape::Rect ? Inset(rect, widthPx / 2) : rect);
      // Run past the start so the first corner is joined like the others.
      points.push_back(points[0]);
      // A triangle's path is now corners 0, 1, 2, 0, 1. The shapes that get here have at least
      // three corners, so both indexes exist.
      points.push_back(points[1]);
      painter.DrawPolyline(points, widthPx, color, Turn{center, degrees});
      break;
    }
    case Shape::None:
      break;
  }
}

}  // namespace eng
