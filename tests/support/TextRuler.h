#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/support/OffscreenDisplay.h"

namespace testsupport {

/// An object's rect on the main canvas, in painter pixels (y down).
inline eng::Rect PainterRectOf(const eng::GameObject* object) {
  return eng::BoundsOf(eng::PainterCornersOf(object->transform(), *eng::Canvas::Main()));
}

/// Draws nothing: measures labels on the main canvas as the renderer lays them out, in painter
/// pixels, through an offscreen display of the screen's size.
class TextRuler {
 public:
  explicit TextRuler(eng::Vec2 pixels) : offscreen_(pixels) {}

  [[nodiscard]] bool Ready() const { return offscreen_.Opened() && offscreen_.text().IsReady(); }

  /// The size the label's words take on screen, wrapped or shrunk as the renderer does.
  eng::Vec2 DrawnSize(const eng::Text& label) {
    eng::TextStyle style;
    style.size = label.fontSize;
    style.scale = eng::PixelsPerLocalUnit(label.transform(), *eng::Canvas::Main());
    style.bold = label.bold;
    style.wrap = label.wrap;
    const eng::Rect rect = PainterRectOf(label.gameObject());
    if (label.shrinkToFit && !label.wrap) style.size = offscreen_.text().FittedSize(label.text, rect.w, style);
    return offscreen_.text().MeasureText(label.text, style, rect.w);
  }

 private:
  OffscreenDisplay offscreen_;
};

}  // namespace testsupport
