#pragma once
#include <string>

#include "engine/platform/TextRenderer.h"
#include "engine/ui/Graphic.h"

/// A text label inside its rect; understands the <size=N> and <color=...> tags of the game's texts.
namespace eng {

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 48;  // canvas units
  HAlign alignment = HAlign::Center;
  VAlign verticalAlignment = VAlign::Middle;
  bool bold = false;
  bool wrap = false;
  /// Shrinks the font (never grows it) so that a single line fits the rect's width.
  bool shrinkToFit = false;
  /// Drop shadow offset in canvas units (zero: none).
  Vec2 shadowOffset{};
  Color shadowColor = Color{0, 0, 0, 0.35f};
  /// A number drawn from a glyph atlas: many labels of one kind (the bricks' numbers) then go out in
  /// one batch, and a changed number renders nothing new.
  bool numberFromAtlas = false;

  void SetText(std::string value) { text = std::move(value); }
  void Draw(DrawContext& ctx) override;
};

}  // namespace eng
