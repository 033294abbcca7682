// Runs of glyphs from a sheet: blended straight into a software frame, or handed to the renderer as
// textured squares, the runs of one sheet that follow each other in one list.
#include <SDL.h>

#include "engine/platform/GlyphSpans.h"
#include "engine/platform/Painter.h"
#include "engine/platform/PainterVertices.h"

namespace eng {
using namespace painting;

void Painter::DrawGlyphs(const GlyphSheet& sheet, std::span<const GlyphQuad> quads, Color tint) {
  if (quads.empty() || !Visible(tint)) return;
  if (recording_) {
    Command c{Command::Op::DrawGlyphs};
    c.color = tint;
    c.texture = sheet.texture;
    // The quads are copied into the record but the sheet is kept by address, so it must stay alive
    // and in place until EndFrame has replayed the frame.
    c.sheet = &sheet;
    c.first = static_cast<uint32_t>(record_.glyphs.size()), c.count = static_cast<uint32_t>(quads.size());
    record_.glyphs.insert(record_.glyphs.end(), quads.begin(), quads.end());
    return Note(c);
  }
  if (DrawsStraight()) {
    // Draws still queued in the renderer must reach the pixels first, or they would later cover
    // these glyphs.
    SDL_RenderFlush(renderer_);
    SDL_Rect clip{0, 0, softwareFrame_->w, softwareFrame_->h};
    if (!clips_.empty()) SDL_RenderGetClipRect(renderer_, &clip);
    const int box[4] = {clip.x, clip.y, clip.w, clip.h};
    const SDL_Color c = ToSdl(tint, GlobalAlpha());
    const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    BlendGlyphRun(softwareFrame_, box, sheet, quads, rgba, glyphInk_);
    return;
  }
  BatchGlyphs(sheet, quads, tint);
  if (!replaying_) SubmitGlyphs();  // drawn at once outside a kept frame
}

// Adds the quads to the waiting batch, first submitting one that belongs to another sheet. Tint
// and global alpha are written into the vertices here, so runs of different colours share a batch
// and later alpha changes do not affect it.
void Painter::BatchGlyphs(const GlyphSheet& sheet, std::span<const GlyphQuad> quads, Color tint) {
  if (!sheet.texture || sheet.width <= 0 || sheet.height <= 0) return;
  if (glyphBatch_ != &sheet) SubmitGlyphs();
  glyphBatch_ = &sheet;
  const SDL_Color c = ToSdl(tint, GlobalAlpha());
  // Turns sheet pixels into texture coordinates from 0 to 1: on a sheet 256 wide, a glyph at 64
  // that is 16 wide spans 0.25 to 0.3125.
  const float u = 1.0f / static_cast<float>(sheet.width), v = 1.0f / static_cast<float>(sheet.height);
  for (const GlyphQuad& q : quads) {
    const float x0 = q.x, y0 = q.y, x1 = q.x + q.w, y1 = q.y + q.h;
    const float u0 = q.sheetX * u, v0 = q.sheetY * v, u1 = (q.sheetX + q.w) * u, v1 = (q.sheetY + q.h) * v;
    const int first = static_cast<int>(glyphVertices_.size());
    glyphVertices_.push_back(SDL_Vertex{{x0, y0}, c, {u0, v0}});
    glyphVertices_.push_back(SDL_Vertex{{x1, y0}, c, {u1, v0}});
    glyphVertices_.push_back(SDL_Vertex{{x1, y1}, c, {u1, v1}});
    glyphVertices_.push_back(SDL_Vertex{{x0, y1}, c, {u0, v1}});
    glyphIndices_.insert(glyphIndices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    const Box reach{x0, y0, x1, y1};
    // Six indices mean this is the first glyph of a batch, so the reach starts afresh;
    // SubmitGlyphs does not reset it. Later glyphs widen it.
    glyphReach_ = glyphIndices_.size() == 6 ? reach : glyphReach_ | reach;
  }
}

// Draws what is waiting, if anything, so it can be called at any point. The null glyphBatch_ it
// leaves tells Replay that no glyphs are pending.
void Painter::SubmitGlyphs() {
  if (glyphBatch_ && !glyphIndices_.empty()) {
    SDL_Texture* texture = glyphBatch_->texture;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, glyphVertices_.data(), static_cast<int>(glyphVertices_.size()),
                       glyphIndices_.data(), static_cast<int>(glyphIndices_.size()));
  }
  glyphBatch_ = nullptr;
  glyphVertices_.clear();
  glyphIndices_.clear();
}

}  // namespace eng
