// Filled circles: small soft discs from cached masks (straight into a software frame, or as
// textures the renderer tints), larger or hard-edged ones as outlines.
#include "engine/platform/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/PainterVertices.h"

namespace eng {
using namespace painting;
namespace {
// Reaching this count empties the whole cache rather than dropping one entry, so the 65th distinct
// key starts again from nothing.
constexpr size_t kMaxDiscTextures = 64;
}  // namespace

// The one test that chooses mask or outline; FillCircle, FillDiscs and Replay share it, so a
// batched disc looks the same as a lone one. With soft edges off, even a tiny disc is drawn as an
// outline.
bool Painter::FromMask(const Disc& disc) const {
  return softEdges_ && disc.radius > 0 && disc.radius <= DiscSpans::kMaxRadius;
}

// With a render target set, drawing belongs in that texture and not in the software frame, so
// writing the frame's pixels directly would put it in the wrong place.
bool Painter::DrawsStraight() const { return softwareFrame_ && !SDL_GetRenderTarget(renderer_); }

void Painter::FillCircle(Vec2 center, float radius, Color color) {
  if (!Visible(color) || radius <= 0) return;
  // The slots are x, y, radius; Replay and ReachOf read them back in this order. Replay calls this
  // method again with recording off, and then the circle is really drawn.
  if (recording_) return Note({Command::Op::FillCircle, {center.x, center.y, radius}, color});
  const Disc disc{center, radius, color};
  if (FromMask(disc)) {
    // Small discs (every ball) come from a cached, smoothly edged mask: far cheaper than
    // triangles with a soft rim, above all on the software renderer.
    FillMaskedDiscs({&disc, 1});
    return;
  }
  path_.clear();
  for (Vec2 u : UnitCircle(SegmentsForRadius(radius))) path_.push_back(center + u * radius);
  FillPath(color, true);
}

void Painter::FillDiscs(std::span<const Disc> discs) {
  if (!renderer_ || ClipIsEmpty()) return;
  if (recording_) {
    Command c{Command::Op::FillDiscs};
    // The start index must be taken before the insert below, which grows the list.
    c.first = static_cast<uint32_t>(record_.discs.size()), c.count = static_cast<uint32_t>(discs.size());
    record_.discs.insert(record_.discs.end(), discs.begin(), discs.end());
    return Note(c);
  }
  // Splits the list into the longest runs that masks can serve, keeping the order so overlaps stay
  // right. Small, small, large, small gives a masked run of two, one outlined circle and a masked
  // run of one.
  for (size_t i = 0; i < discs.size();) {
    size_t end = i;
    while (end < discs.size() && FromMask(discs[end])) ++end;
    if (end > i) {
      FillMaskedDiscs(discs.subspan(i, end - i));
      i = end;
    } else {
      // FromMask was false for this disc, so FillCircle takes its outline branch and does not come
      // back to the masks.
      FillCircle(discs[i].center, discs[i].radius, discs[i].color);
      ++i;
    }
  }
}

void Painter::FillMaskedDiscs(std::span<const Disc> discs) {
  if (DrawsStraight()) {
    // Whatever the renderer still holds goes first, so the discs land on top of it.
    SDL_RenderFlush(renderer_);
    SDL_Rect clip{0, 0, softwareFrame_->w, softwareFrame_->h};
    // SDL reports an empty rect when clipping is off, so the full frame set above stands unless a
    // clip is pushed.
    if (!clips_.empty()) SDL_RenderGetClipRect(renderer_, &clip);
    const int box[4] = {clip.x, clip.y, clip.w, clip.h};
    spans_.Fill(softwareFrame_, box, discs, GlobalAlpha());
    return;
  }
  // Runs of discs of one size go out as one list of textured squares.
  const float alpha = GlobalAlpha();
  SDL_Texture* batch = nullptr;
  int batchKey = -1;
  float side = 0;
  for (const Disc& disc : discs) {
    // An invisible disc is skipped without ending the batch around it.
    if (disc.color.a * alpha <= 0) continue;
    const int key = DiscSpans::KeyOf(disc.radius);
    if (key != batchKey) {
      SubmitTextured(batch);  // before the lookup, which may drop every texture
      const DiscTexture* texture = DiscTextureFor(disc.radius);
      batch = texture ? texture->texture : nullptr;
      // After a failed lookup the key goes back to -1, so the next disc tries again even if it has
      // the same size.
      batchKey = texture ? key : -1;
      if (!batch) continue;
      side = static_cast<float>(texture->size);
    }
    Vec2 corner = disc.center - Vec2{side / 2, side / 2};
    if (vertexOffset_ != 0) corner = DiscSpans::Placement(disc.center, static_cast<int>(side));  // rounded, not cut
    const SDL_Color c = ToSdl(disc.color, alpha);
    // Indices count from the start of the batch: the second square has first = 4 and adds 4, 5, 6
    // and 4, 6, 7.
    const int first = static_cast<int>(vertices_.size());
    vertices_.push_back(SDL_Vertex{{corner.x, corner.y}, c, {0, 0}});
    vertices_.push_back(SDL_Vertex{{corner.x + side, corner.y}, c, {1, 0}});
    vertices_.push_back(SDL_Vertex{{corner.x + side, corner.y + side}, c, {1, 1}});
    vertices_.push_back(SDL_Vertex{{corner.x, corner.y + side}, c, {0, 1}});
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  SubmitTextured(batch);
}

// Sends the collected squares as one draw and empties the lists. With a null texture it only
// empties them. The texture's own colour and alpha are set to neutral, so the tint comes from the
// vertices alone.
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

// Finds or builds the texture for a radius; radii with the same key share one. The pointer holds
// until ClearDiscs, which a later call here may trigger. On failure it returns null and stores
// nothing, so a later call tries again.
const Painter::DiscTexture* Painter::DiscTextureFor(float radius) {
  const int key = DiscSpans::KeyOf(radius);
  if (auto found = discs_.find(key); found != discs_.end()) return &found->second;
  if (discs_.size() >= kMaxDiscTextures) ClearDiscs();
  const DiscSpans::Mask& mask = spans_.MaskFor(radius);
  const int size = mask.size;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  for (int y = 0; y < size; ++y) {
    // The pitch is in bytes and may exceed size * 4, so each row is found by bytes before it is
    // treated as pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    // White with the coverage as alpha, so a vertex colour tints it: coverage 0x80 becomes
    // 0x80FFFFFF.
    for (int x = 0; x < size; ++x)
      row[x] = (static_cast<Uint32>(mask.coverage[static_cast<size_t>(y) * size + x]) << 24) | 0x00FFFFFFu;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  return &discs_.emplace(key, DiscTexture{texture, size}).first->second;
}

void Painter::ClearDiscs() {
  // Counted as a texture change so that EndFrame does not take the picture on the target as still
  // current.
  if (!discs_.empty()) NoteTextureChange();
  for (auto& [key, disc] : discs_) SDL_DestroyTexture(disc.texture);
  discs_.clear();
}

}  // namespace eng
