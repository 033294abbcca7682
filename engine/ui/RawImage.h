#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

/// Pictures loaded from files (PNG, JPEG, ... through SDL2_image) and the graphic that shows one
/// stretched over its rect.
namespace eng {

/// A loaded picture; its texture is made on the first draw.
class Picture {
 public:
  explicit Picture(SDL_Surface* surface) : surface_(surface) {}
  ~Picture();
  Picture(const Picture&) = delete;
  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;
  [[nodiscard]] SDL_Texture* TextureFor(SDL_Renderer* renderer);

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

struct PictureLoad {
  std::shared_ptr<Picture> picture;  // null on failure
  std::string error;                 // empty on success
};

/// The most a picture file may hold; a larger one is refused unread.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{32} << 20;
/// Loads the picture file at `path` at once (a regular file only, never waited on).
[[nodiscard]] PictureLoad LoadPicture(const std::string& path);

class RawImage : public Graphic {
 public:
  std::shared_ptr<Picture> texture;
  void Draw(DrawContext& ctx) override;
};

}  // namespace eng
