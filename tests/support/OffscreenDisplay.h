#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/platform/Display.h"
#include "engine/platform/Painter.h"
#include "engine/platform/TextRenderer.h"

namespace testsupport {

/// A headless display of `pixels` with its painter and text renderer, for drawing or measuring
/// offscreen; the three go in the right order when it does.
class OffscreenDisplay {
 public:
  explicit OffscreenDisplay(eng::Vec2 pixels = {540, 960}) {
    if (!display_.Open({.width = static_cast<int>(pixels.x), .height = static_cast<int>(pixels.y), .headless = true}))
      return;
    painter_ = std::make_unique<eng::Painter>(display_.Renderer(), display_.SoftwareFrame());
    text_ = std::make_unique<eng::TextRenderer>(*painter_);
  }
  OffscreenDisplay(const OffscreenDisplay&) = delete;
  OffscreenDisplay& operator=(const OffscreenDisplay&) = delete;

  /// Whether the display opened (the painter and the text renderer exist).
  [[nodiscard]] bool Opened() const { return text_ != nullptr; }
  [[nodiscard]] eng::Display& display() { return display_; }
  [[nodiscard]] eng::Painter& painter() { return *painter_; }
  [[nodiscard]] eng::TextRenderer& text() { return *text_; }
  [[nodiscard]] const eng::TextRenderer& text() const { return *text_; }

 private:
  eng::Display display_;
  std::unique_ptr<eng::Painter> painter_;
  std::unique_ptr<eng::TextRenderer> text_;
};

}  // namespace testsupport
