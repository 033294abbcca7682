/*
 * Opens a window or a headless memory surface, gives it an SDL renderer and keeps one frame
 * picture that drawing goes to. Open starts SDL, builds the objects in turn and undoes a partial
 * start through Close. After that each frame runs from BeginFrame or BeginKeptFrame to EndFrame,
 * which shows the picture in a window or flushes it into the surface. The frame size is shared
 * state: resizes, the points-to-pixels ratio and screenshots rely on it.
 */
#include "engine/platform/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/services/Log.h"

namespace eng {
namespace {
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_ARGB8888;

std::string SizeText(IntSize size) { return std::to_string(size.w) + "x" + std::to_string(size.h); }

constexpr const char* kNoDisplay =
    "Display: no display was found; run with --headless to play without a window";

// SDL_GetHint also sees the environment variable of that name, and an empty value counts as no
// choice. A chosen driver skips both no-display checks in Open, so an offscreen driver can be
// asked for on purpose.
bool DriverChosenByUser() {
  const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return driver && *driver;
}

// SDL falls back to drivers that draw nowhere when there is no screen; a window there would run
// unseen until killed.
bool DrawsNowhere(const char* driver) {
  return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// One non-empty variable is enough to count as a session; on other systems the check never stops
// Open.
bool NoDesktopSession() {
#if defined(__linux__)
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  return !(x11 && *x11) && !(wayland && *wayland);
#else
  return false;
#endif
}
}  // namespace

Display::~Display() { Close(); }

bool Display::Open(const DisplayDef& def) {
  // Reopening starts from nothing, so objects of an earlier Open are not leaked.
  Close();
  headless_ = def.headless;
  // Each side falls back by itself: a width of 0 with a height of 800 gives 540x800.
  const IntSize requested{def.width > 0 ? def.width : 540, def.height > 0 ? def.height : 960};

  if (!headless_ && !DriverChosenByUser() && NoDesktopSession()) {
    Log::Error(kNoDisplay);
    return false;
  }
  // Headless frames need no video driver at all: the software renderer draws into memory.
  sdlSubsystems_ = headless_ ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (SDL_InitSubSystem(sdlSubsystems_) != 0) {
    Log::Error(std::string("Display: SDL could not start: ") + SDL_GetError());
    // With nothing started, Close must not quit these subsystems.
    sdlSubsystems_ = 0;
    return false;
  }
  // The driver SDL settled on is known only after the start, hence this second check, which has to
  // undo that start.
  if (!headless_ && !DriverChosenByUser() && DrawsNowhere(SDL_GetCurrentVideoDriver())) {
    Log::Error(kNoDisplay);
    Close();
    return false;
  }

  if (headless_) {
    headlessSurface_ = SDL_CreateRGBSurfaceWithFormat(0, requested.w, requested.h, 32, kFrameFormat);
    if (headlessSurface_) renderer_ = SDL_CreateSoftwareRenderer(headlessSurface_);
    // A failed surface also leaves the renderer null, so this one test covers both steps.
    if (!renderer_) {
      Log::Error(std::string("Display: no software renderer: ") + SDL_GetError());
      Close();
      return false;
    }
    software_ = true;
  } else {
    // SDL reads this hint when a texture is created, so it has to be set before the frame target
    // is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, requested.w,
                               requested.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      Log::Error(std::string("Display: no window: ") + SDL_GetError());
      Close();
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
      Log::Warning(std::string("Display: no accelerated renderer (") + SDL_GetError() +
                            "), using the software renderer");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
      software_ = true;
    }
    if (!renderer_) {
      Log::Error(std::string("Display: no renderer: ") + SDL_GetError());
      Close();
      return false;
    }
  }

  // A high-DPI window can have more pixels than the size asked for, so the renderer is asked for
  // the real one.
  const IntSize size = headless_ ? requested : OutputSize();
  if (!CreateFrameTarget(size)) {
    Close();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  Log::Info(std::string("Display: ") + (headless_ ? "headless" : "window") + " " + SizeText(size) +
                     " pixels, renderer " + (info.name ? info.name : "unknown"));
  return true;
}

// Frees the texture before its renderer, and the renderer before the surface or window it draws
// to. Clearing the pointers makes a second call harmless, as when the destructor follows an
// explicit Close.
void Display::Close() {
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (headlessSurface_) SDL_FreeSurface(headlessSurface_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlSubsystems_) SDL_QuitSubSystem(sdlSubsystems_);
  frame_ = nullptr;
  renderer_ = nullptr;
  headlessSurface_ = nullptr;
  window_ = nullptr;
  sdlSubsystems_ = 0;
  frameSize_ = {};
  software_ = false;
}

IntSize Display::OutputSize() const {
  IntSize size;
  if (SDL_GetRendererOutputSize(renderer_, &size.w, &size.h) != 0) return frameSize_;
  return size;
}

// Returns whether a usable frame exists afterwards, so a window of zero size fails in Open but not
// once a frame has been made.
bool Display::CreateFrameTarget(IntSize size) {
  if (headless_) {  // the renderer's own surface is the frame
    frameSize_ = size;
    return true;
  }
  if (size.w <= 0 || size.h <= 0) return frame_ != nullptr;  // minimised: keep the old frame
  // The new texture is made before the old one goes, so a failure leaves the old frame and its
  // size in use, and the next frame tries again.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, kFrameFormat, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
  if (!texture) {
    Log::Error("Display: no " + SizeText(size) + " frame target: " + SDL_GetError());
    return false;
  }
  // The copy to the window must replace pixels, not mix them with the black behind by the frame's
  // alpha.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = texture;
  frameSize_ = size;
  return true;
}

// Uses the frame's width, not the live output: a frame 810 pixels wide in a window of 540 points
// gives 1.5.
float Display::PointsToPixels() const {
  if (!window_) return 1.0f;
  int pointsW = 0, pointsH = 0;
  SDL_GetWindowSize(window_, &pointsW, &pointsH);
  return pointsW > 0 ? static_cast<float>(frameSize_.w) / static_cast<float>(pointsW) : 1.0f;
}

void Display::BeginFrame(Color clearColor) {
  if (!renderer_) return;
  BeginKeptFrame();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clearColor.R8(), clearColor.G8(), clearColor.B8(), clearColor.A8());
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Display::BeginKeptFrame() {
  if (!renderer_) return;
  if (!headless_) {
    const IntSize output = OutputSize();
    if (output != frameSize_) CreateFrameTarget(output);
  }
  // Headless, the frame texture is null, which selects the renderer's own surface.
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Display::EndFrame() {
  if (!renderer_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (headless_) {
    // SDL batches draw commands, so without the flush the surface could still lack the latest
    // drawing when it is read directly.
    SDL_RenderFlush(renderer_);
    return;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Null rectangles stretch the frame over the whole output, which also covers a frame whose size
  // no longer matches the window.
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

bool Display::SaveScreenshot(const std::string& path) {
  if (!renderer_ || (!frame_ && !headless_)) {
    Log::Error("Display: no frame to save to " + path);
    return false;
  }
  // The target is put back at the end, so a screenshot may be taken between frames or in the
  // middle of one.
  SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, frameSize_.w, frameSize_.h, 32, kFrameFormat);
  bool saved = pixels && SDL_RenderReadPixels(renderer_, nullptr, kFrameFormat, pixels->pixels, pixels->pitch) == 0 &&
               IMG_SavePNG(pixels, path.c_str()) == 0;
  if (!saved) Log::Error("Display: could not save the screenshot " + path + ": " + SDL_GetError());
  if (pixels) SDL_FreeSurface(pixels);
  SDL_SetRenderTarget(renderer_, previousTarget);
  return saved;
}

}  // namespace eng
