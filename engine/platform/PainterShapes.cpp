// The painter's shapes and lines, each an outline handed to a fill or a stroke.
#include "engine/platform/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/PainterVertices.h"

namespace eng {
using namespace painting;

void Painter::FillRect(Rect rect, Color color, Turn turn) {
  if (!Visible(color) || rect.w <= 0 || rect.h <= 0) return;
  // Recording comes after the early exits, so a shape that would not show is not noted either. The
  // arguments go to Note as given, and neither path_ nor the renderer is touched.
  if (recording_) return Note({Command::Op::FillRect, {rect.x, rect.y, rect.w, rect.h, turn.center.x, turn.center.y, turn.degrees}, color});
  if (turn.degrees == 0) {
    const SDL_Color c = ToSdl(color, GlobalAlpha());
    // The alpha here is the colour's own times GlobalAlpha(). At 255 the rect replaces what is
    // under it, so blending can be left off without changing the result.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  path_.clear();
  AppendRectPath(rect);
  ApplyTurn(turn);
  FillPath(color, true);
}

void Painter::StrokeRect(Rect rect, float thickness, Color color) {
  if (!Visible(color)) return;
  if (recording_) return Note({Command::Op::StrokeRect, {rect.x, rect.y, rect.w, rect.h, thickness}, color});
  path_.clear();
  AppendRectPath(rect);
  StrokePath(thickness, color, true);
}

void Painter::FillRoundedRect(Rect rect, float radius, Color color) {
  if (!Visible(color) || rect.w <= 0 || rect.h <= 0) return;
  if (recording_) return Note({Command::Op::FillRoundedRect, {rect.x, rect.y, rect.w, rect.h, radius}, color});
  // These rows bypass the renderer's queue. SDL batches its draws, so what is queued must be
  // flushed first, or earlier shapes would land on top of this one.
  if (DrawsStraight()) {
    // Straight into the software frame as rows: the renderer's triangles cost their whole bounding
    // box each, and a see-through one a scratch surface too.
    SDL_RenderFlush(renderer_);
    // Direct writes also bypass the renderer's clipping, so the clip is passed along by hand: the
    // whole frame, or the renderer's current clip rect while clips_ holds any.
    SDL_Rect clip{0, 0, softwareFrame_->w, softwareFrame_->h};
    if (!clips_.empty()) SDL_RenderGetClipRect(renderer_, &clip);
    const int box[4] = {clip.x, clip.y, clip.w, clip.h};
    DiscSpans::FillRoundedRect(softwareFrame_, box, rect, radius, color, GlobalAlpha(), softEdges_);
    return;
  }
  path_.clear();
  AppendRoundedRectPath(rect, radius);
  // An opaque plate (the field's back, panels, buttons) is filled as a plain rect inside its
  // outline, on whole pixels, along its longer side.
  radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
  const float inset = softEdges_ ? kFeatherPixels / 2 : 0.0f;
  const float rounded = std::max(radius, inset);
  // The core gives up the corner radius only along the longer side. A 100 by 40 rect at the origin
  // with radius 8 and hard edges has alongX 8 and alongY 0, so the core runs from x 8 to 92 over
  // the full height.
  const float alongX = rect.w >= rect.h ? rounded : inset, alongY = rect.w >= rect.h ? inset : rounded;
  // Rounding goes inwards, so the core never reaches past its limits: a left of 10.3 becomes 11, a
  // right of 50.7 becomes 50.
  const float left = std::ceil(rect.x + alongX), right = std::floor(rect.x + rect.w - alongX);
  const float top = std::ceil(rect.y + alongY), bottom = std::floor(rect.y + rect.h - alongY);
  const Rect core{left, top, right - left, bottom - top};
  const bool opaque = ToSdl(color, GlobalAlpha()).a == 255;
  // A see-through colour, or a core under one pixel either way, passes no core.
  FillPath(color, true, opaque && core.w >= 1 && core.h >= 1 ? &core : nullptr);
}

void Painter::StrokeRoundedRect(Rect rect, float radius, float thickness, Color color) {
  if (!Visible(color) || rect.w <= 0 || rect.h <= 0) return;
  if (recording_) return Note({Command::Op::StrokeRoundedRect, {rect.x, rect.y, rect.w, rect.h, radius, thickness}, color});
  path_.clear();
  AppendRoundedRectPath(rect, radius);
  StrokePath(thickness, color, true);
}

void Painter::StrokeCircle(Vec2 center, float radius, float thickness, Color color) {
  if (!Visible(color) || radius <= 0) return;
  if (recording_) return Note({Command::Op::StrokeCircle, {center.x, center.y, radius, thickness}, color});
  path_.clear();
  // The segment count is taken at the stroke's outer edge, radius plus half the thickness, where
  // the same number of segments strays furthest from a true circle.
  for (Vec2 u : UnitCircle(SegmentsForRadius(radius + thickness / 2))) path_.push_back(center + u * radius);
  StrokePath(thickness, color, true);
}

void Painter::FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color, Turn turn) {
  const Vec2 corners[3] = {a, b, c};
  FillConvexPolygon(corners, color, turn);
}

void Painter::FillConvexPolygon(std::span<const Vec2> points, Color color, Turn turn) {
  if (!Visible(color) || points.size() < 3) return;
  if (recording_) {
    Command c{Command::Op::FillConvexPolygon, {turn.center.x, turn.center.y, turn.degrees}, color};
    // The span's memory belongs to the caller, so the points go to NotePoints and the command
    // keeps just where they start and how many there are.
    c.first = NotePoints(points), c.count = static_cast<uint32_t>(points.size());
    return Note(c);
  }
  path_.assign(points.begin(), points.end());
  ApplyTurn(turn);
  FillPath(color, true);
}

void Painter::FillRegularPolygon(Vec2 center, float radius, int sides, float rotationDegrees, Color color) {
  if (!Visible(color) || sides < 3 || radius <= 0) return;
  if (recording_) return Note({Command::Op::FillRegularPolygon, {center.x, center.y, radius, static_cast<float>(sides), rotationDegrees}, color});
  path_.clear();
  for (int i = 0; i < sides; ++i) {
    const float degrees = rotationDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides);
    // With no rotation the first corner is straight above the centre, as y grows downwards. Four
    // sides give 0, 90, 180 and 270 degrees, each worked out from i so that rounding errors do not
    // add up.
    path_.push_back(center + Rotate({0, -radius}, degrees));
  }
  FillPath(color, true);
}

void Painter::DrawLine(Vec2 p0, Vec2 p1, float thickness, Color color) {
  if (!Visible(color)) return;
  if (recording_) return Note({Command::Op::DrawLine, {p0.x, p0.y, p1.x, p1.y, thickness}, color});
  path_.clear();
  path_.insert(path_.end(), {p0, p1});
  // The false leaves the path open, where the outlines above pass true to join the last point to
  // the first.
  StrokePath(thickness, color, false);
}

void Painter::DrawPolyline(std::span<const Vec2> points, float thickness, Color color, Turn turn) {
  if (!Visible(color) || points.size() < 2) return;
  if (recording_) {
    Command c{Command::Op::DrawPolyline, {turn.center.x, turn.center.y, turn.degrees, thickness}, color};
    c.first = NotePoints(points), c.count = static_cast<uint32_t>(points.size());
    return Note(c);
  }
  path_.assign(points.begin(), points.end());
  ApplyTurn(turn);
  StrokePath(thickness, color, false);
}

// Walks the points with the dash state carried over corners, so the pattern does not restart at
// each one. With dash 6 and gap 4, a first segment of 8 ends 2 into a gap, and the next begins
// with the other 2. A dash that meets a corner is drawn as two lines. Recording needs no case
// here, since DrawLine and DrawPolyline note themselves.
void Painter::DrawDashedLine(std::span<const Vec2> points, float thickness, float dashLength, float gapLength,
                             Color color) {
  if (!Visible(color) || points.size() < 2) return;
  if (dashLength <= 0) return;
  if (gapLength <= 0) return DrawPolyline(points, thickness, color);
  bool inDash = true;
  float left = dashLength;  // of the current dash or gap
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i], b = points[i + 1];
    const float length = (b - a).Length();
    // Repeated points have no direction, and dividing by their length would give none.
    if (length <= 0) continue;
    const Vec2 dir = (b - a) / length;
    float at = 0;
    while (at < length) {
      const float step = std::min(left, length - at);
      if (inDash) DrawLine(a + dir * at, a + dir * (at + step), thickness, color);
      at += step;
      left -= step;
      if (left <= 0) {
        inDash = !inDash;
        left = inDash ? dashLength : gapLength;
      }
    }
  }
}

void Painter::DrawDottedLine(std::span<const Vec2> points, float dotRadius, float spacing, Color color) {
  if (!Visible(color) || points.empty() || spacing <= 0) return;
  float untilNext = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i], b = points[i + 1];
    const float length = (b - a).Length();
    if (length <= 0) continue;
    const Vec2 dir = (b - a) / length;
    float at = untilNext;
    for (; at <= length; at += spacing) FillCircle(a + dir * at, dotRadius, color);
    // Carries the rest of the spacing into the next segment. With spacing 5 and length 12 the dots
    // fall at 0, 5 and 10, and the next segment starts its dots at 3. A dot exactly on a corner is
    // not drawn twice, as untilNext is then a full spacing.
    untilNext = at - length;
  }
  // A single point makes no segment, so the loop above never runs for it.
  if (points.size() == 1) FillCircle(points[0], dotRadius, color);
}

}  // namespace eng
