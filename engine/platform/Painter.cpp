#include "engine/platform/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/services/Log.h"

namespace eng {
namespace {
constexpr float kFeatherPixels = 1.0f;
constexpr float kMaxMiter = 4.0f;
constexpr int kMinCircleSegments = 8;
constexpr int kMaxCircleSegments = 128;
// Largest gap between a true circle and its polygon, in pixels.
constexpr float kCircleTolerancePixels = 0.25f;
constexpr float kMaxDiscTextureRadius = 48.0f;
constexpr int kDiscRadiusSteps = 4;  // disc textures every quarter pixel of radius
constexpr size_t kMaxDiscTextures = 64;

int DiscKey(float radius) { return static_cast<int>(std::lround(radius * kDiscRadiusSteps)); }

int SegmentsForRadius(float radius) {
  if (radius <= kCircleTolerancePixels * 2) return kMinCircleSegments;
  const float step = std::acos(1.0f - kCircleTolerancePixels / radius);
  const int segments = static_cast<int>(std::ceil(kPi / step));
  return std::clamp(segments, kMinCircleSegments, kMaxCircleSegments);
}

SDL_Color ToSdl(Color c, float alpha) { return {c.R8(), c.G8(), c.B8(), c.WithAlpha(c.a * alpha).A8()}; }

SDL_Vertex MakeVertex(Vec2 p, SDL_Color c) { return SDL_Vertex{{p.x, p.y}, c, {0, 0}}; }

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

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer), unitCircles_(kMaxCircleSegments + 1) {
  // SDL's software renderer truncates vertex positions to whole pixels; half a pixel more makes
  // that a rounding, so shapes do not lean up and to the left.
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
    vertexOffset_ = 0.5f;
  path_.reserve(256);
  normals_.reserve(256);
  vertices_.reserve(1024);
  indices_.reserve(3072);
}

Painter::~Painter() { ClearDiscs(); }

void Painter::ResetState() {
  if (!clips_.empty() || !alphas_.empty())
    Log::Warning("Painter: clip or alpha pushes were left open at the end of a frame");
  clips_.clear();
  alphas_.clear();
  ApplyClip();
}

bool Painter::Visible(Color color) const { return renderer_ && color.a * GlobalAlpha() > 0 && !ClipIsEmpty(); }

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

void Painter::Submit(size_t opaqueIndexCount) {
  if (vertexOffset_ != 0)
    for (SDL_Vertex& vertex : vertices_) {
      vertex.position.x += vertexOffset_;
      vertex.position.y += vertexOffset_;
    }
  const int vertexCount = static_cast<int>(vertices_.size());
  // Opaque triangles need no blending, which spares the software renderer a scratch surface each.
  if (opaqueIndexCount > 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), vertexCount, indices_.data(),
                       static_cast<int>(opaqueIndexCount));
  }
  if (indices_.size() > opaqueIndexCount) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), vertexCount, indices_.data() + opaqueIndexCount,
                       static_cast<int>(indices_.size() - opaqueIndexCount));
  }
  vertices_.clear();
  indices_.clear();
}

void Painter::FillRect(Rect rect, Color color, Turn turn) {
  if (!Visible(color) || rect.w <= 0 || rect.h <= 0) return;
  if (turn.degrees == 0) {
    const SDL_Color c = ToSdl(color, GlobalAlpha());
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
  path_.clear();
  AppendRectPath(rect);
  StrokePath(thickness, color, true);
}

void Painter::FillRoundedRect(Rect rect, float radius, Color color) {
  if (!Visible(color) || rect.w <= 0 || rect.h <= 0) return;
  path_.clear();
  AppendRoundedRectPath(rect, radius);
  // An opaque plate (the field's back, panels, buttons) is filled as a plain rect inside its
  // outline, on whole pixels, along its longer side.
  radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
  const float inset = softEdges_ ? kFeatherPixels / 2 : 0.0f;
  const float rounded = std::max(radius, inset);
  const float alongX = rect.w >= rect.h ? rounded : inset, alongY = rect.w >= rect.h ? inset : rounded;
  const float left = std::ceil(rect.x + alongX), right = std::floor(rect.x + rect.w - alongX);
  const float top = std::ceil(rect.y + alongY), bottom = std::floor(rect.y + rect.h - alongY);
  const Rect core{left, top, right - left, bottom - top};
  const bool opaque = ToSdl(color, GlobalAlpha()).a == 255;
  FillPath(color, true, opaque && core.w >= 1 && core.h >= 1 ? &core : nullptr);
}

void Painter::StrokeRoundedRect(Rect rect, float radius, float thickness, Color color) {
  if (!Visible(color) || rect.w <= 0 || rect.h <= 0) return;
  path_.clear();
  AppendRoundedRectPath(rect, radius);
  StrokePath(thickness, color, true);
}

void Painter::FillCircle(Vec2 center, float radius, Color color) {
  if (!Visible(color) || radius <= 0) return;
  if (softEdges_ && radius <= kMaxDiscTextureRadius) {
    // Small discs (every ball) are one copy of a cached, smoothly edged disc: far cheaper than
    // triangles with a soft rim, above all on the software renderer.
    if (const DiscTexture* disc = DiscTextureFor(radius)) {
      const float half = static_cast<float>(disc->size) / 2;
      DrawTexture(disc->texture, nullptr, {center.x - half, center.y - half, half * 2, half * 2}, color);
      return;
    }
  }
  path_.clear();
  for (Vec2 u : UnitCircle(SegmentsForRadius(radius))) path_.push_back(center + u * radius);
  FillPath(color, true);
}

void Painter::FillDiscs(std::span<const Disc> discs) {
  if (!renderer_ || ClipIsEmpty()) return;
  const float alpha = GlobalAlpha();
  // Runs of discs of one size go out as one list of textured squares.
  SDL_Texture* batch = nullptr;
  int batchKey = -1;
  for (const Disc& disc : discs) {
    if (disc.radius <= 0 || disc.color.a * alpha <= 0) continue;
    const DiscTexture* texture = nullptr;
    if (softEdges_ && disc.radius <= kMaxDiscTextureRadius) {
      const int key = DiscKey(disc.radius);
      if (key != batchKey) {
        SubmitTextured(batch);  // before the lookup, which may drop every texture
        texture = DiscTextureFor(disc.radius);
        batch = texture ? texture->texture : nullptr;
        batchKey = texture ? key : -1;
      } else {
        texture = &discs_.find(key)->second;
      }
    }
    if (!texture) {
      SubmitTextured(batch);
      batch = nullptr;
      batchKey = -1;
      FillCircle(disc.center, disc.radius, disc.color);
      continue;
    }
    const float size = static_cast<float>(texture->size);
    float left = disc.center.x - size / 2, top = disc.center.y - size / 2;
    if (vertexOffset_ != 0) {  // whole pixels, rounded, as DrawTexture places them
      left = std::floor(left + vertexOffset_);
      top = std::floor(top + vertexOffset_);
    }
    const SDL_Color c = ToSdl(disc.color, alpha);
    const int first = static_cast<int>(vertices_.size());
    vertices_.push_back(SDL_Vertex{{left, top}, c, {0, 0}});
    vertices_.push_back(SDL_Vertex{{left + size, top}, c, {1, 0}});
    vertices_.push_back(SDL_Vertex{{left + size, top + size}, c, {1, 1}});
    vertices_.push_back(SDL_Vertex{{left, top + size}, c, {0, 1}});
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  SubmitTextured(batch);
}

void Painter::SubmitTextured(SDL_Texture* texture) {
  if (texture && !indices_.empty()) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
}

const Painter::DiscTexture* Painter::DiscTextureFor(float radius) {
  const int key = DiscKey(radius);
  if (auto found = discs_.find(key); found != discs_.end()) return &found->second;
  if (discs_.size() >= kMaxDiscTextures) ClearDiscs();
  const float r = static_cast<float>(key) / kDiscRadiusSteps;
  const int size = static_cast<int>(std::ceil(r)) * 2 + 2;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const float middle = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < size; ++x) {
      const float distance = std::hypot(static_cast<float>(x) + 0.5f - middle, static_cast<float>(y) + 0.5f - middle);
      const float coverage = Clamp01(r - distance + kFeatherPixels / 2);
      row[x] = (static_cast<Uint32>(std::lround(coverage * 255)) << 24) | 0x00FFFFFFu;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  return &discs_.emplace(key, DiscTexture{texture, size}).first->second;
}

void Painter::ClearDiscs() {
  for (auto& [key, disc] : discs_) SDL_DestroyTexture(disc.texture);
  discs_.clear();
}

void Painter::StrokeCircle(Vec2 center, float radius, float thickness, Color color) {
  if (!Visible(color) || radius <= 0) return;
  path_.clear();
  for (Vec2 u : UnitCircle(SegmentsForRadius(radius + thickness / 2))) path_.push_back(center + u * radius);
  StrokePath(thickness, color, true);
}

void Painter::FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color, Turn turn) {
  const Vec2 corners[3] = {a, b, c};
  FillConvexPolygon(corners, color, turn);
}

void Painter::FillConvexPolygon(std::span<const Vec2> points, Color color, Turn turn) {
  if (!Visible(color) || points.size() < 3) return;
  path_.assign(points.begin(), points.end());
  ApplyTurn(turn);
  FillPath(color, true);
}

void Painter::FillRegularPolygon(Vec2 center, float radius, int sides, float rotationDegrees, Color color) {
  if (!Visible(color) || sides < 3 || radius <= 0) return;
  path_.clear();
  for (int i = 0; i < sides; ++i) {
    const float degrees = rotationDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides);
    path_.push_back(center + Rotate({0, -radius}, degrees));
  }
  FillPath(color, true);
}

void Painter::DrawLine(Vec2 p0, Vec2 p1, float thickness, Color color) {
  if (!Visible(color)) return;
  path_.clear();
  path_.insert(path_.end(), {p0, p1});
  StrokePath(thickness, color, false);
}

void Painter::DrawPolyline(std::span<const Vec2> points, float thickness, Color color, Turn turn) {
  if (!Visible(color) || points.size() < 2) return;
  path_.assign(points.begin(), points.end());
  ApplyTurn(turn);
  StrokePath(thickness, color, false);
}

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
    untilNext = at - length;
  }
  if (points.size() == 1) FillCircle(points[0], dotRadius, color);
}

void Painter::DrawTexture(SDL_Texture* texture, const SDL_Rect* source, Rect dest, Color tint,
                          float rotationDegrees) {
  if (!texture || !Visible(tint)) return;
  const SDL_Color c = ToSdl(tint, GlobalAlpha());
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_FRect d{dest.x, dest.y, dest.w, dest.h};
  if (vertexOffset_ != 0) {  // the software renderer truncates; round instead
    d.x = std::floor(d.x + vertexOffset_);
    d.y = std::floor(d.y + vertexOffset_);
  }
  SDL_RenderCopyExF(renderer_, texture, source, &d, rotationDegrees, nullptr, SDL_FLIP_NONE);
}

void Painter::PushClip(Rect rect) {
  if (!clips_.empty()) {
    const Rect& outer = clips_.back();
    const float left = std::max(rect.x, outer.x), top = std::max(rect.y, outer.y);
    const float right = std::min(rect.x + rect.w, outer.x + outer.w);
    const float bottom = std::min(rect.y + rect.h, outer.y + outer.h);
    rect = {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }
  clips_.push_back(rect);
  ApplyClip();
}

void Painter::PopClip() {
  if (clips_.empty()) {
    Log::Warning("Painter: PopClip without a matching PushClip");
    return;
  }
  clips_.pop_back();
  ApplyClip();
}

void Painter::ApplyClip() {
  if (!renderer_) return;
  if (clips_.empty() || ClipIsEmpty()) {
    // An empty clip is not handed to SDL (it would turn clipping off); Visible() skips draws instead.
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& r = clips_.back();
  const int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
  const SDL_Rect clip{left, top, static_cast<int>(std::ceil(r.x + r.w)) - left,
                      static_cast<int>(std::ceil(r.y + r.h)) - top};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void Painter::PushAlpha(float alpha) { alphas_.push_back(GlobalAlpha() * Clamp01(alpha)); }

void Painter::PopAlpha() {
  if (alphas_.empty()) {
    Log::Warning("Painter: PopAlpha without a matching PushAlpha");
    return;
  }
  alphas_.pop_back();
}

}  // namespace eng
