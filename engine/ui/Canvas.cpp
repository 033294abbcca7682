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
  if (!(pixels.x > 0) || !(pixels.y > 0)) {
    char line[96];
    std::snprintf(line, sizeof line, "Canvas: ignoring a screen of %g x %g pixels", pixels.x, pixels.y);
    Log::Warning(line);
    return;
  }
  // Without a scaler the canvas follows the game's reference layout, matched on width.
  Vec2 reference = CanvasScaler::kDefaultReferenceResolution;
  float match = 0;
  if (const CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>()) {
    if (scaler->referenceResolution.x > 0 && scaler->referenceResolution.y > 0)
      reference = scaler->referenceResolution;
    else
      Log::Warning("CanvasScaler: reference resolution must be positive; using 1080 x 1920");
    match = Clamp01(scaler->matchWidthOrHeight);
  }
  const float logW = std::log2(pixels.x / reference.x);
  const float logH = std::log2(pixels.y / reference.y);
  screen_ = pixels;
  safeArea_ = safeArea;
  scaleFactor_ = std::exp2(Lerp(logW, logH, match));

  Transform& t = transform();
  t.MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pixels / scaleFactor_, {0, 0});
  t.SetLocalScale(kWorldUnitsPerCanvasUnit);
  t.SetLocalRotation(0);
}

Vec2 Canvas::canvasSize() const { return screen_ / scaleFactor_; }

Vec2 Canvas::WorldToScreen(Vec2 world) const {
  return world * (scaleFactor_ / kWorldUnitsPerCanvasUnit) + screen_ * 0.5f;
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
  return (screen - screen_ * 0.5f) * (kWorldUnitsPerCanvasUnit / scaleFactor_);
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
