/*
 * Holds the painter's clip and alpha stacks, its texture draw and the step that sends gathered
 * triangles to SDL. A draw first asks Visible, then is either noted (while recording_ is set) or
 * sent to the renderer at once. Both stacks are kept up to date while recording too, so that
 * Visible and nested pushes work the same in either mode; the renderer's own clip is left alone
 * until the draws are really made.
 */
#include "engine/platform/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/PainterVertices.h"
#include "engine/services/Log.h"

namespace eng {
using namespace painting;

Painter::Painter(SDL_Renderer* renderer, SDL_Surface* softwareFrame)
    : renderer_(renderer), softwareFrame_(softwareFrame), unitCircles_(kMaxCircleSegments + 1) {
  // SDL's software renderer truncates vertex positions to whole pixels; half a pixel more makes
  // that a rounding, so shapes do not lean up and to the left.
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
    vertexOffset_ = 0.5f;
  // Submit empties the geometry buffers with clear(), which keeps their capacity, so this memory
  // is reused from shape to shape.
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

// Callers rely on this for a null renderer as well as for draws that would leave nothing on
// screen.
bool Painter::Visible(Color color) const { return renderer_ && color.a * GlobalAlpha() > 0 && !ClipIsEmpty(); }

// Expects the opaque triangles first in indices_: with 36 indices and a count of 6, two triangles
// go out unblended and then ten blended over them. Both calls share vertices_, so the offset is
// added once, before either. The buffers end up empty, ready for the next shape's indices to start
// from 0.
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

void Painter::DrawTexture(SDL_Texture* texture, const SDL_Rect* source, Rect dest, Color tint,
                          float rotationDegrees) {
  if (!texture || !Visible(tint)) return;
  if (recording_) {
    // The tint is noted without the global alpha, since the alpha pushes are noted as commands of
    // their own.
    Command c{Command::Op::DrawTexture, {dest.x, dest.y, dest.w, dest.h, rotationDegrees}, tint, texture};
    if (source) {
      c.source[0] = source->x, c.source[1] = source->y, c.source[2] = source->w, c.source[3] = source->h;
    } else {
      c.source[2] = -1;
    }
    return Note(c);
  }
  // SDL keeps these settings on the texture between draws, so each draw sets them all anew.
  const SDL_Color c = ToSdl(tint, GlobalAlpha());
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_FRect d{dest.x, dest.y, dest.w, dest.h};
  if (vertexOffset_ != 0) {  // the software renderer truncates; round instead
    // An x of 10.6 becomes floor(11.1) = 11, where truncation would give 10.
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
    // Each entry is already cut to those below it, so the top alone is the clip in force. A push
    // of {80, 20, 50, 50} inside {0, 0, 100, 100} stores {80, 20, 20, 50}; rects that do not meet
    // get a size of 0, which ClipIsEmpty reports.
    rect = {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }
  clips_.push_back(rect);
  if (recording_) return Note({Command::Op::PushClip, {rect.x, rect.y, rect.w, rect.h}});
  ApplyClip();
}

void Painter::PopClip() {
  if (clips_.empty()) {
    Log::Warning("Painter: PopClip without a matching PushClip");
    return;
  }
  clips_.pop_back();
  if (recording_) return Note({Command::Op::PopClip});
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
  // Rounds outwards so that partly covered pixels stay drawable: x 10.4 and width 5.2 give pixels
  // 10 up to 16, a width of 6.
  const int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
  const SDL_Rect clip{left, top, static_cast<int>(std::ceil(r.x + r.w)) - left,
                      static_cast<int>(std::ceil(r.y + r.h)) - top};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void Painter::PushAlpha(float alpha) {
  // Stores the running product, so two pushes of 0.5 give 0.25 and a pop brings back the earlier
  // value exactly. The noted command holds the pushed alpha instead, so pushing it again does not
  // count the outer fades twice.
  alphas_.push_back(GlobalAlpha() * Clamp01(alpha));
  if (recording_) Note({Command::Op::PushAlpha, {alpha}});
}

void Painter::PopAlpha() {
  if (alphas_.empty()) {
    Log::Warning("Painter: PopAlpha without a matching PushAlpha");
    return;
  }
  alphas_.pop_back();
  if (recording_) Note({Command::Op::PopAlpha});
}

}  // namespace eng
