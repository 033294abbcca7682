/*
 * Keeps the canvas fitted to the screen and the camera view, and converts points between screen
 * pixels, canvas units and world units. Fit derives the viewport and scale factor, SetWorldView
 * stores the camera, and both finish in PlaceRoot, which rebuilds the root transform from those
 * fields unless the input was rejected. The conversions read the same fields, so they agree with
 * what the transform shows. Canvases enter a shared list in Awake, and the Camera functions go
 * through the first live one.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

namespace eng {
namespace {

// Canvases in creation order; handles read as gone once their canvas is destroyed.
std::vector<Handle<Canvas>>& Canvases() {
  static std::vector<Handle<Canvas>> canvases;
  return canvases;
}

}  // namespace

void Canvas::Awake() {
  auto& list = Canvases();
  std::erase_if(list, [](const Handle<Canvas>& h) { return !h; });
  list.push_back(this);
  // Fits to the default or last screen size, so the root has a usable rect before the first
  // outside call to Fit.
  Fit(screen_, safeArea_);
}

void Canvas::OnDestroy() {
  std::erase_if(Canvases(), [this](const Handle<Canvas>& h) { return !h || h.Get() == this; });
}

Canvas* Canvas::Main() {
  for (const Handle<Canvas>& h : Canvases())
    if (Canvas* c = h.Get()) return c;
  return nullptr;
}

void Canvas::Fit(Vec2 pixels, Rect safeArea) {
  // The negated tests also reject NaN. Returning before any field is written keeps the previous
  // fit intact.
  if (!(pixels.x > 0) || !(pixels.y > 0)) {
    char line[96];
    std::snprintf(line, sizeof line, "Canvas: ignoring a screen of %g x %g pixels", pixels.x, pixels.y);
    Log::Warning(line);
    return;
  }
  // Without a scaler the canvas follows the game's reference layout, matched on width.
  Vec2 reference = CanvasScaler::kDefaultReferenceResolution;
  float match = 0;
  float maxAspect = 0;
  if (CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>()) {
    if (scaler->referenceResolution.x > 0 && scaler->referenceResolution.y > 0)
      reference = scaler->referenceResolution;
    else
      Log::Warning("CanvasScaler: reference resolution must be positive; using 1080 x 1920");
    if (scaler->matchForScreen) scaler->matchWidthOrHeight = scaler->matchForScreen(pixels);
    match = Clamp01(scaler->matchWidthOrHeight);
    maxAspect = scaler->maxAspect;
  }
  Vec2 shown = pixels;
  // With maxAspect 0.75, a 2000 x 1000 screen shows 750 pixels of width, and the viewport starts
  // at x = 625.
  if (maxAspect > 0 && pixels.x > pixels.y * maxAspect) shown.x = std::round(pixels.y * maxAspect);
  screen_ = pixels;
  viewport_ = {std::floor((pixels.x - shown.x) / 2), 0, shown.x, shown.y};
  safeArea_ = safeArea;
  // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 at
  // match 0.5 give scale 1, where a plain average would give 1.25.
  const float logW = std::log2(shown.x / reference.x);
  const float logH = std::log2(shown.y / reference.y);
  scaleFactor_ = std::exp2(Lerp(logW, logH, match));
  PlaceRoot();
}

void Canvas::SetWorldView(Vec2 worldAtCentre, float worldUnitsPerCanvasUnit) {
  if (!(worldUnitsPerCanvasUnit > 0)) {
    Log::Warning("Canvas: the world view needs a positive scale; keeping the old one");
    return;
  }
  worldAtCentre_ = worldAtCentre;
  worldUnitsPerCanvasUnit_ = worldUnitsPerCanvasUnit;
  PlaceRoot();
}

void Canvas::PlaceRoot() {
  Transform& t = transform();
  // canvasSize() divides the viewport by the scale factor, so Fit must have set both before this
  // runs.
  t.MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, canvasSize(), {0, 0});
  t.SetLocalPosition(worldAtCentre_);
  t.SetLocalScale(worldUnitsPerCanvasUnit_);
  t.SetLocalRotation(0);
}

Vec2 Canvas::canvasSize() const { return Vec2{viewport_.w, viewport_.h} / scaleFactor_; }

Vec2 Canvas::WorldToScreen(Vec2 world) const {
  return (world - worldAtCentre_) * PixelsPerWorldUnit() + viewport_.Center();
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
  return (screen - viewport_.Center()) / PixelsPerWorldUnit() + worldAtCentre_;
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
  return Vec2{viewport_.x, viewport_.y} + canvasPoint * scaleFactor_;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return (screen - Vec2{viewport_.x, viewport_.y}) / scaleFactor_; }

Rect Canvas::PainterViewport() const {
  // The painter counts y downwards, so the rect's top is the screen height minus the viewport's
  // upper edge.
  return {viewport_.x, screen_.y - viewport_.y - viewport_.h, viewport_.w, viewport_.h};
}

namespace Camera {

Vec2 WorldToScreenPoint(Vec3 world) {
  const Canvas* canvas = Canvas::Main();
  return canvas ? canvas->WorldToScreen(world.xy()) : world.xy();
}

Vec3 ScreenToWorldPoint(Vec2 screen, float depth) {
  const Canvas* canvas = Canvas::Main();
  return Vec3{canvas ? canvas->ScreenToWorld(screen) : screen, depth};
}

}  // namespace Camera

}  // namespace eng
