// The outlines the painter fills and strokes: circles, arcs and rects as point paths, their
// corner offsets, and the triangles of a fill or a stroke with its soft one-pixel edge.
#include "engine/platform/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/PainterVertices.h"

namespace eng {
using namespace painting;
namespace {
constexpr float kMaxMiter = 4.0f;
constexpr int kMinCircleSegments = 8;
// Largest gap between a true circle and its polygon, in pixels.
constexpr float kCircleTolerancePixels = 0.25f;

// Outward unit normal of the edge a->b for an outline of the given winding sign.
Vec2 EdgeNormal(Vec2 a, Vec2 b, float winding) {
  const Vec2 d = (b - a).Normalized();
  return winding > 0 ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x};
}

// Corner offset direction scaled so that both neighbouring edges move by one unit.
Vec2 MiterOf(Vec2 before, Vec2 after) {
  const Vec2 sum = before + after;
  const Vec2 n = sum.Normalized();
  if (n.IsZero()) return before;
  const float cosine = Dot(n, after);
  return n * std::min(1.0f / std::max(cosine, 1e-3f), kMaxMiter);
}
}  // namespace

int painting::SegmentsForRadius(float radius) {
  if (radius <= kCircleTolerancePixels * 2) return kMinCircleSegments;
  const float step = std::acos(1.0f - kCircleTolerancePixels / radius);
  const int segments = static_cast<int>(std::ceil(kPi / step));
  return std::clamp(segments, kMinCircleSegments, kMaxCircleSegments);
}

const std::vector<Vec2>& Painter::UnitCircle(int segments) {
  std::vector<Vec2>& table = unitCircles_[segments];
  if (table.empty()) {
    table.reserve(segments);
    for (int i = 0; i < segments; ++i) {
      const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
      table.emplace_back(std::cos(angle), std::sin(angle));
    }
  }
  return table;
}

void Painter::AppendArc(Vec2 center, float radius, float startDegrees, int segments) {
  for (int i = 0; i <= segments; ++i) {
    const float angle = (startDegrees + 90.0f * static_cast<float>(i) / static_cast<float>(segments)) * kDegToRad;
    path_.emplace_back(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
  }
}

void Painter::AppendRectPath(Rect rect) {
  path_.insert(path_.end(), {{rect.x, rect.y}, {rect.x + rect.w, rect.y}, {rect.x + rect.w, rect.y + rect.h},
                             {rect.x, rect.y + rect.h}});
}

void Painter::AppendRoundedRectPath(Rect rect, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
  const int perCorner = std::max(2, SegmentsForRadius(radius) / 4);
  const float left = rect.x + radius, right = rect.x + rect.w - radius;
  const float top = rect.y + radius, bottom = rect.y + rect.h - radius;
  AppendArc({left, top}, radius, 180, perCorner);
  AppendArc({right, top}, radius, 270, perCorner);
  AppendArc({right, bottom}, radius, 0, perCorner);
  AppendArc({left, bottom}, radius, 90, perCorner);
}

void Painter::ApplyTurn(Turn turn) {
  if (turn.degrees == 0) return;
  for (Vec2& p : path_) p = turn.center + Rotate(p - turn.center, turn.degrees);
}

// Computes the outward corner offsets of path_ into normals_ (closed or open outline); returns
// the winding sign, 0 when the outline is degenerate.
static float OutlineNormals(std::vector<Vec2>& path, std::vector<Vec2>& normals, bool closed) {
  path.erase(std::unique(path.begin(), path.end(),
                         [](Vec2 a, Vec2 b) { return (a - b).LengthSquared() < 1e-6f; }),
             path.end());
  if (closed && path.size() > 1 && (path.front() - path.back()).LengthSquared() < 1e-6f) path.pop_back();
  const size_t n = path.size();
  normals.clear();
  if (n < 2) return 0;
  float winding = 1;
  if (closed) {
    float area = 0;
    for (size_t i = 0; i < n; ++i) area += Cross(path[i], path[(i + 1) % n]);
    if (std::fabs(area) < 1e-6f) return 0;
    winding = area > 0 ? 1.0f : -1.0f;
  }
  for (size_t i = 0; i < n; ++i) {
    const bool hasBefore = closed || i > 0, hasAfter = closed || i + 1 < n;
    const Vec2 before = hasBefore ? EdgeNormal(path[(i + n - 1) % n], path[i], winding) : Vec2{};
    const Vec2 after = hasAfter ? EdgeNormal(path[i], path[(i + 1) % n], winding) : Vec2{};
    normals.push_back(!hasBefore ? after : !hasAfter ? before : MiterOf(before, after));
  }
  return winding;
}

void Painter::FillPath(Color color, bool softEdge, const Rect* core) {
  if (OutlineNormals(path_, normals_, true) == 0 || path_.size() < 3) return;
  const int n = static_cast<int>(path_.size());
  const SDL_Color solid = ToSdl(color, GlobalAlpha());
  const float half = softEdge && softEdges_ ? kFeatherPixels / 2 : 0.0f;
  if (core) {
    // The inside as one plain rect and a band of triangles from the outline in to that rect:
    // software triangles cost their bounding area, a rect fill next to nothing. Each outline
    // point is joined to its nearest point on the rect, so the band's pieces never overlap.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, solid.r, solid.g, solid.b, solid.a);
    const SDL_FRect r{core->x, core->y, core->w, core->h};
    SDL_RenderFillRectF(renderer_, &r);
    for (int i = 0; i < n; ++i) {
      const Vec2 inner = path_[i] - normals_[i] * half;
      // Every other point off the rect by a hair: SDL's software renderer draws a pair of
      // triangles that make an upright rect as a rect of its own, a row or column short.
      const float hair = i % 2 ? 0.0137f : 0.0f;
      const Vec2 onCore{std::clamp(inner.x, core->x, core->x + core->w) + hair,
                        std::clamp(inner.y, core->y, core->y + core->h) + hair};
      vertices_.push_back(MakeVertex(inner, solid));
      vertices_.push_back(MakeVertex(onCore, solid));
    }
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      indices_.insert(indices_.end(), {2 * i, 2 * j, 2 * j + 1, 2 * i, 2 * j + 1, 2 * i + 1});
    }
  } else {
    Vec2 centroid;
    for (Vec2 p : path_) centroid += p;
    // Off-centre by a hair: SDL's software renderer takes two fan triangles whose corners line up
    // exactly on an axis for a rectangle and fills the wrong area.
    centroid = centroid / static_cast<float>(n) + Vec2{0.0137f, 0.0071f};
    vertices_.push_back(MakeVertex(centroid, solid));
    for (int i = 0; i < n; ++i) vertices_.push_back(MakeVertex(path_[i] - normals_[i] * half, solid));
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      indices_.insert(indices_.end(), {0, 1 + i, 1 + j});
    }
  }
  const size_t opaqueIndices = solid.a == 255 ? indices_.size() : 0;
  // The outline's points sit right after the centre (fan) or in every other vertex (band).
  auto innerVertex = [&](int i) { return core ? 2 * i : 1 + i; };
  const int firstOuter = static_cast<int>(vertices_.size());
  if (half > 0) {
    SDL_Color clear = solid;
    clear.a = 0;
    for (int i = 0; i < n; ++i) vertices_.push_back(MakeVertex(path_[i] + normals_[i] * half, clear));
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      const int a = innerVertex(i), b = innerVertex(j), outerA = firstOuter + i, outerB = firstOuter + j;
      indices_.insert(indices_.end(), {a, outerA, outerB, a, outerB, b});
    }
  }
  Submit(opaqueIndices);
}

// Strokes path_ as a band of `thickness` centred on it; closed outlines join at the end.
void Painter::StrokePath(float thickness, Color color, bool closed) {
  if (OutlineNormals(path_, normals_, closed) == 0 || thickness <= 0) return;
  const int n = static_cast<int>(path_.size());
  const float alpha = GlobalAlpha();
  const float half = thickness / 2;
  // Bands across the stroke, outermost first: offsets along the normal and their opacity.
  float offsets[4];
  float opacity[4];
  int bands = 0;
  if (!softEdges_) {
    offsets[0] = -half, offsets[1] = half;
    opacity[0] = opacity[1] = 1;
    bands = 2;
  } else if (thickness >= kFeatherPixels) {
    const float f = kFeatherPixels / 2;
    const float o[4] = {-half - f, -half + f, half - f, half + f}, a[4] = {0, 1, 1, 0};
    std::copy(o, o + 4, offsets), std::copy(a, a + 4, opacity);
    bands = 4;
  } else {
    const float f = kFeatherPixels / 2;
    const float o[3] = {-f, 0, f}, a[3] = {0, thickness / kFeatherPixels, 0};
    std::copy(o, o + 3, offsets), std::copy(a, a + 3, opacity);
    bands = 3;
  }
  for (int b = 0; b < bands; ++b) {
    const SDL_Color c = ToSdl(color.WithAlpha(color.a * opacity[b]), alpha);
    for (int i = 0; i < n; ++i) vertices_.push_back(MakeVertex(path_[i] + normals_[i] * offsets[b], c));
  }
  const int segments = closed ? n : n - 1;
  for (int b = 0; b + 1 < bands; ++b) {
    const int row = b * n, next = (b + 1) * n;
    for (int i = 0; i < segments; ++i) {
      const int j = (i + 1) % n;
      indices_.insert(indices_.end(), {row + i, next + i, next + j, row + i, next + j, row + j});
    }
  }
  Submit();
}

}  // namespace eng
