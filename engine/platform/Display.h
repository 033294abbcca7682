#pragma once
#include <string>

#include "engine/core/Color.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

/// A size in whole device pixels.
struct IntSize {
  int w = 0, h = 0;
  constexpr bool operator==(const IntSize&) const = default;
};

/// How the display opens: a resizable window, or headless with a fixed frame size.
struct DisplayDef {
  std::string title = "Brick Volley";
  int width = 540;    ///< window width in logical pixels (or frame pixels when headless)
  int height = 960;   ///< window height in logical pixels (or frame pixels when headless)
  bool headless = false;
};

/// The window (or none) and its renderer; every frame is drawn into an offscreen picture of the
/// frame's pixel size (a target texture in a window, the software renderer's own surface headless),
/// so a headless frame and a windowed one look the same.
/// Owns the SDL video objects; close before SDL shuts down.
class Display {
 public:
  Display() = default;
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  /// Starts SDL video and the renderer; logs and returns false when that fails.
  [[nodiscard]] bool Open(const DisplayDef& def);
  void Close();
  [[nodiscard]] bool IsOpen() const { return renderer_ != nullptr; }
  [[nodiscard]] bool IsHeadless() const { return headless_; }
  [[nodiscard]] bool IsSoftware() const { return software_; }

  /// Starts drawing a frame: follows a window resize, targets the frame texture and clears it.
  void BeginFrame(Color clearColor);
  /// The same without the clear: the frame keeps the last picture, for a painter's kept frame.
  void BeginKeptFrame();
  /// Ends the frame; in a window the frame texture is shown.
  void EndFrame();

  /// Size of the current frame in device pixels (follows window resizes at BeginFrame).
  [[nodiscard]] IntSize PixelSize() const { return frameSize_; }
  /// Device pixels per logical window pixel (1 headless, 2 on a doubled high-DPI window).
  [[nodiscard]] float PointsToPixels() const;
  /// Writes the last drawn frame as a PNG; logs and returns false on failure.
  [[nodiscard]] bool SaveScreenshot(const std::string& path);

  [[nodiscard]] SDL_Renderer* Renderer() const { return renderer_; }
  /// The headless frame in memory (32-bit ARGB) the software renderer draws to; null in a window.
  [[nodiscard]] SDL_Surface* SoftwareFrame() const { return headlessSurface_; }
  [[nodiscard]] SDL_Window* Window() const { return window_; }

 private:
  bool CreateFrameTarget(IntSize size);
  IntSize OutputSize() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  SDL_Surface* headlessSurface_ = nullptr;
  IntSize frameSize_;
  bool headless_ = false;
  bool software_ = false;
  unsigned sdlSubsystems_ = 0;
};

}  // namespace eng
