/*
 * LoadPicture decodes a file into a surface that a Picture then owns; RawImage::Draw asks the
 * Picture for a texture, made on first use and kept for later draws.
 */
#include "engine/ui/RawImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/Painter.h"
#include "engine/services/RegularFile.h"
#include "engine/ui/Canvas.h"

namespace eng {

Picture::~Picture() {
  if (texture_) Painter::NoteTextureChange();
  if (texture_) SDL_DestroyTexture(texture_);
  if (surface_) SDL_FreeSurface(surface_);
}

int Picture::width() const { return surface_ ? surface_->w : 0; }
int Picture::height() const { return surface_ ? surface_->h : 0; }

SDL_Texture* Picture::TextureFor(SDL_Renderer* renderer) {
  // A texture works only with the renderer that created it, so a different renderer gets a new one
  // from the kept surface.
  if (texture_ && renderer_ == renderer) return texture_;
  if (texture_) Painter::NoteTextureChange();
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = surface_ && renderer ? SDL_CreateTextureFromSurface(renderer, surface_) : nullptr;
  renderer_ = renderer;
  return texture_;
}

PictureLoad LoadPicture(const std::string& path) {
  const FileRead read = ReadRegularFile(path, kMaxPictureFileBytes);
  if (!read.ok()) return {nullptr, "cannot read " + path + " (" + read.why + ")"};
  // The stream reads the bytes in place, so `read` has to outlive the decoding; the 1 has
  // IMG_Load_RW close the stream, on failure too.
  SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(read.text.data(), static_cast<int>(read.text.size())), 1);
  if (!surface) return {nullptr, IMG_GetError()};
  return {std::make_shared<Picture>(surface), ""};
}

void RawImage::Draw(DrawContext& ctx) {
  if (!texture) return;
  if (SDL_Texture* t = texture->TextureFor(ctx.painter.Renderer()))
    ctx.painter.DrawTexture(t, nullptr, PainterRect(ctx.canvas), color);
}

}  // namespace eng
