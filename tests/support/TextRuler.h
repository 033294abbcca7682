#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/Display.h"
#include "engine/platform/Painter.h"
#include "engine/platform/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace testsupport {

/// An object's rect on the main canvas, in painter pixels (y down).
inline eng::Rect PainterRectOf(const eng::GameObject* object) {
  return eng::BoundsOf(eng::PainterCornersOf(object->transform(), *eng::Canvas::Main()));
}

/// Draws nothing: measures labels on the main canvas as the renderer lays them out, in painter
/// pixels, through an offscreen display of the screen's size.
class TextRuler {
 public:
  explicit TextRuler(eng::Vec2 pixels) {
    opened_ = display_.Open({.width = static_cast<int>(pixels.x), .height = static_cast<int>(pixels.y), .headless = true});
    if (opened_) {
      painter_ = std::make_unique<eng::Painter>(display_.Renderer());
      text_ = std::make_unique<eng::TextRenderer>(*painter_);
    }
  }
  ~TextRuler() {
    text_.reset();
    painter_.reset();
    if (opened_) display_.Close();
  }
  TextRuler(const TextRuler&) = delete;
  TextRuler& operator=(const TextRuler&) = delete;

  [[nodiscard]] bool Ready() const { return text_ && text_->IsReady(); }

  /// The size the label's words take on screen, wrapped or shrunk as the renderer does.
  eng::Vec2 DrawnSize(const eng::Text& label) {
    eng::TextStyle style;
    style.size = label.fontSize;
    style.scale = eng::PixelsPerLocalUnit(label.transform(), *eng::Canvas::Main());
    style.bold = label.bold;
    style.wrap = label.wrap;
    const eng::Rect rect = PainterRectOf(label.gameObject());
    if (label.shrinkToFit && !label.wrap) style.size = text_->FittedSize(label.text, rect.w, style);
    return text_->MeasureText(label.text, style, rect.w);
  }

 private:
  eng::Display display_;
  bool opened_ = false;
  std::unique_ptr<eng::Painter> painter_;
  std::unique_ptr<eng::TextRenderer> text_;
};

}  // namespace testsupport
