/*
 * Loads a picture into a surface and makes a texture from it when it is drawn. The surface is
 * kept, so another renderer can get a texture of its own later.
 */
#include "engine/ui/RawImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/Painter.h"
#include "engine/ui/Canvas.h"

namespace eng {

// The picture owns the surface passed to its constructor, so nobody else may free it.
Picture::~Picture() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (surface_) SDL_FreeSurface(surface_);
}

int Picture::width() const { return surface_ ? surface_->w : 0; }
int Picture::height() const { return surface_ ? surface_->h : 0; }

SDL_Texture* Picture::TextureFor(SDL_Renderer* renderer) {
  // An SDL texture belongs to the renderer that made it, so the cached one serves that renderer
  // only.
  if (texture_ && renderer_ == renderer) return texture_;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = surface_ && renderer ? SDL_CreateTextureFromSurface(renderer, surface_) : nullptr;
  renderer_ = renderer;
  return texture_;
}

PictureLoad LoadPicture(const std::string& path) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) return {nullptr, IMG_GetError()};
  return {std::make_shared<Picture>(surface), ""};
}

void RawImage::Draw(DrawContext& ctx) {
  if (!texture) return;
  if (SDL_Texture* t = texture->TextureFor(ctx.painter.Renderer()))
    ctx.painter.DrawTexture(t, nullptr, PainterRect(ctx.canvas), color);
}

}  // namespace eng
