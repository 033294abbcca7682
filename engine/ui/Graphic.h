#pragma once
#include <array>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Everything drawn: components that paint their object in tree order (later siblings on top).
namespace eng {

class Painter;
class TextRenderer;
class Canvas;
class Transform;

/// What a graphic draws with during one frame.
struct DrawContext {
  Painter& painter;
  TextRenderer& text;
  const Canvas& canvas;
};

class Graphic : public Component {
 public:
  Color color = colors::kWhite;
  /// Catches touches (buttons, toggles, a dialog's backdrop that blocks what lies below).
  bool raycastTarget = false;

  virtual void Draw(DrawContext& ctx) = 0;

  /// The object's rect corners (lower-left, lower-right, upper-right, upper-left) on screen,
  /// in painter pixels (y down). Plain objects use `fallbackSize` local units around the origin.
  [[nodiscard]] std::array<Vec2, 4> PainterCorners(const Canvas& canvas, Vec2 fallbackSize = {}) const;
  /// Axis-aligned painter-pixel bounds of those corners.
  [[nodiscard]] Rect PainterRect(const Canvas& canvas, Vec2 fallbackSize = {}) const;
  /// Whether a screen point (pixels, y up) falls on this graphic.
  [[nodiscard]] virtual bool HitTest(const Canvas& canvas, Vec2 screen) const;
};

/// Procedural shapes shared by images and sprites.
enum class Shape { Rect, RoundedRect, Circle, Ring, Triangle, Diamond, Hexagon, None };

/// A shape filling its rect, with an optional fill amount (gauges) and outline.
class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  Shape shape = Shape::Rect;
  float cornerRadius = 0;  // canvas units, RoundedRect
  float ringWidth = 8;     // canvas units, Ring
  FillMethod fillMethod = FillMethod::None;
  Color outlineColor = colors::kClear;
  float outlineWidth = 0;  // canvas units, drawn inside the edge in outlineColor (a clear fill leaves a frame)
  /// Extra drawing on top of the shape (pick-up glyphs, icons), given the painter rect.
  std::function<void(DrawContext&, Rect painterRect, Color tint)> decoration;

  [[nodiscard]] float fillAmount() const { return fillAmount_; }
  /// Clamped to [0, 1].
  void SetFillAmount(float amount);

  void Draw(DrawContext& ctx) override;

 private:
  float fillAmount_ = 1;
};

/// A shape of `size` local units centred on a plain (non-rect) object: balls, bursts' sparks.
class SpriteRenderer : public Graphic {
 public:
  Shape shape = Shape::Circle;
  Vec2 size{1, 1};
  std::function<void(DrawContext&, Rect painterRect, Color tint)> decoration;
  void Draw(DrawContext& ctx) override;
};

/// Draws one shape of the given kind into a painter rect, turned by `degrees` (clockwise on
/// screen) about the rect's centre. Rounded rects and circles do not turn.
void PaintShape(Painter& painter, Shape shape, Rect rect, Color color, float cornerRadiusPx, float ringWidthPx,
                float degrees = 0);
/// The outline of the same shape, `widthPx` thick, inside the rect's edge where the shape allows.
void StrokeShape(Painter& painter, Shape shape, Rect rect, Color color, float cornerRadiusPx, float widthPx,
                 float degrees = 0);

/// An object's rect corners (lower-left, lower-right, upper-right, upper-left) in painter pixels;
/// plain objects use `fallbackSize` local units around their origin.
[[nodiscard]] std::array<Vec2, 4> PainterCornersOf(const Transform& transform, const Canvas& canvas,
                                                   Vec2 fallbackSize = {});
/// The same for a plain placement given as its world matrix (`size` local units around its origin).
[[nodiscard]] std::array<Vec2, 4> PainterCornersOf(const Affine2& toWorld, const Canvas& canvas, Vec2 size);
/// Axis-aligned bounds of four painter points.
[[nodiscard]] Rect BoundsOf(const std::array<Vec2, 4>& corners);
/// A painter quad as the upright rect it was before turning, and the turn (degrees, clockwise on screen).
struct PainterBox {
  Rect rect;
  float degrees = 0;
};
[[nodiscard]] PainterBox BoxOf(const std::array<Vec2, 4>& corners);
/// Painter pixels per local unit of an object (its scale relative to the canvas, times the scale factor).
[[nodiscard]] float PixelsPerLocalUnit(const Transform& transform, const Canvas& canvas);
/// Whether a painter point lies inside a convex quad (either winding).
[[nodiscard]] bool QuadContains(const std::array<Vec2, 4>& corners, Vec2 point);

}  // namespace eng
