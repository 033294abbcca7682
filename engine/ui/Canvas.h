#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// The root of the UI and of the play field. Its rect is the canvas (1080 × 1920 reference
/// units, portrait) fitted to the screen by the canvas scaler; a screen wider than the scaler's
/// widest aspect shows the canvas letter-boxed in a centred viewport. The canvas is also the
/// camera on the world: its scale turns canvas units into world units (100 canvas units = 1
/// world unit unless a layout magnifies the world) and its centre looks at one world point.
/// Screen positions are in pixels with y up, origin at the lower-left corner (as touches are).
namespace eng {

/// How the canvas follows the screen: matches the reference width (0), height (1) or a blend.
class CanvasScaler : public Component {
 public:
  static constexpr Vec2 kDefaultReferenceResolution{1080, 1920};
  Vec2 referenceResolution = kDefaultReferenceResolution;
  float matchWidthOrHeight = 0;
  /// When set, chooses `matchWidthOrHeight` for every screen size the canvas is fitted to.
  std::function<float(Vec2 screenPixels)> matchForScreen;
  /// Widest width / height shown; a wider screen letter-boxes the canvas (0: never).
  float maxAspect = 0;
};

class Canvas : public Component {
 public:
  /// World units per canvas unit of a world seen without magnification.
  static constexpr float kWorldUnitsPerCanvasUnit = 0.01f;

  void Awake() override;
  void OnDestroy() override;

  /// Fits the canvas rect to a screen of `pixels` and a safe area (pixels, y up, lower-left origin).
  void Fit(Vec2 pixels, Rect safeArea);
  void Fit(Vec2 pixels) { Fit(pixels, {0, 0, pixels.x, pixels.y}); }
  /// Points the camera: the world point seen at the canvas centre and the world units one canvas
  /// unit covers (smaller magnifies the world). Canvas-space objects follow the canvas.
  void SetWorldView(Vec2 worldAtCentre, float worldUnitsPerCanvasUnit);
  [[nodiscard]] Vec2 screenSize() const { return screen_; }
  [[nodiscard]] Rect safeArea() const { return safeArea_; }
  /// The part of the screen the canvas covers (pixels, y up): the whole screen unless letter-boxed.
  [[nodiscard]] Rect viewport() const { return viewport_; }
  /// Screen pixels per canvas unit.
  [[nodiscard]] float scaleFactor() const { return scaleFactor_; }
  [[nodiscard]] float worldUnitsPerCanvasUnit() const { return worldUnitsPerCanvasUnit_; }
  [[nodiscard]] float PixelsPerWorldUnit() const { return scaleFactor_ / worldUnitsPerCanvasUnit_; }
  [[nodiscard]] Vec2 canvasSize() const;

  [[nodiscard]] Vec2 WorldToScreen(Vec2 world) const;
  [[nodiscard]] Vec2 ScreenToWorld(Vec2 screen) const;
  /// A canvas point counted from the canvas's lower-left corner to screen pixels, and back.
  [[nodiscard]] Vec2 CanvasToScreen(Vec2 canvasPoint) const;
  [[nodiscard]] Vec2 ScreenToCanvas(Vec2 screen) const;
  /// Screen pixels (y up) to the top-left-origin pixels the painter draws in.
  [[nodiscard]] Vec2 ScreenToPainter(Vec2 screen) const { return {screen.x, screen_.y - screen.y}; }
  [[nodiscard]] Vec2 WorldToPainter(Vec2 world) const { return ScreenToPainter(WorldToScreen(world)); }
  /// The viewport in painter pixels (y down).
  [[nodiscard]] Rect PainterViewport() const;

  /// The canvas in use (the first one created that still lives), or null.
  [[nodiscard]] static Canvas* Main();

 private:
  void PlaceRoot();

  Vec2 screen_{540, 960};
  Rect safeArea_{0, 0, 540, 960};
  Rect viewport_{0, 0, 540, 960};
  float scaleFactor_ = 0.5f;
  Vec2 worldAtCentre_{};
  float worldUnitsPerCanvasUnit_ = kWorldUnitsPerCanvasUnit;
};

/// The main camera's view of the canvas, named as game code expects it.
namespace Camera {
[[nodiscard]] Vec2 WorldToScreenPoint(Vec3 world);
/// The world point under a screen point; `depth` is kept as the z of the result.
[[nodiscard]] Vec3 ScreenToWorldPoint(Vec2 screen, float depth = 0);
}  // namespace Camera

}  // namespace eng
