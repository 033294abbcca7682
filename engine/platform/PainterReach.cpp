// How far a noted draw can reach on the target: a kept frame draws a shape before the glyphs noted
// ahead of it when it cannot touch them, so that the runs of glyphs between shapes (a number on each
// brick) still go out as one batch.
#include <algorithm>
#include <cmath>

#include "engine/platform/Painter.h"

namespace eng {
namespace {
// Past any outline: the soft edge, and the renderer's rounding to pixels.
constexpr float kReachMarginPixels = 2;
}  // namespace

Painter::Box Painter::Box::Around(Vec2 p, float radius) { return {p.x - radius, p.y - radius, p.x + radius, p.y + radius}; }

Painter::Box Painter::Box::Of(Rect r, float grow) { return {r.x - grow, r.y - grow, r.x + r.w + grow, r.y + r.h + grow}; }

Painter::Box Painter::Box::operator|(const Box& o) const {
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

bool Painter::Box::Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }

std::optional<Painter::Box> Painter::ReachOf(const Command& c, const Record& record) {
  using Op = Command::Op;
  const float* v = c.v;
  const float m = kReachMarginPixels;
  auto points = [&](float grow) -> std::optional<Box> {
    if (c.count == 0) return std::nullopt;
    Box box = Box::Around(record.points[c.first], grow + m);
    for (uint32_t i = 1; i < c.count; ++i) box = box | Box::Around(record.points[c.first + i], grow + m);
    return box;
  };
  switch (c.op) {
    case Op::FillRect:
      if (v[6] != 0) return std::nullopt;  // turned
      return Box::Of({v[0], v[1], v[2], v[3]}, m);
    case Op::StrokeRect: return Box::Of({v[0], v[1], v[2], v[3]}, v[4] + m);
    case Op::FillRoundedRect: return Box::Of({v[0], v[1], v[2], v[3]}, m);
    case Op::StrokeRoundedRect: return Box::Of({v[0], v[1], v[2], v[3]}, v[5] + m);
    case Op::FillCircle:
    case Op::FillRegularPolygon: return Box::Around({v[0], v[1]}, std::fabs(v[2]) + m);
    case Op::StrokeCircle: return Box::Around({v[0], v[1]}, std::fabs(v[2]) + std::fabs(v[3]) + m);
    case Op::FillDiscs: {
      if (c.count == 0) return std::nullopt;
      const Disc& first = record.discs[c.first];
      Box box = Box::Around(first.center, first.radius + m);
      for (uint32_t i = 1; i < c.count; ++i) {
        const Disc& d = record.discs[c.first + i];
        box = box | Box::Around(d.center, d.radius + m);
      }
      return box;
    }
    case Op::FillConvexPolygon:
      if (v[2] != 0) return std::nullopt;
      return points(0);
    case Op::DrawPolyline:
      if (v[2] != 0) return std::nullopt;
      return points(v[3]);
    case Op::DrawLine: return Box::Around({v[0], v[1]}, v[4] + m) | Box::Around({v[2], v[3]}, v[4] + m);
    case Op::DrawTexture:
      if (v[4] != 0) return std::nullopt;
      return Box::Of({v[0], v[1], v[2], v[3]}, m);
    default: return std::nullopt;  // glyphs, clips, fades: handled by the caller
  }
}

}  // namespace eng
