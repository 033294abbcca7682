#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

void Text::Draw(DrawContext& ctx) {
  if (text.empty() || color.a <= 0) return;
  const float k = PixelsPerLocalUnit(transform(), ctx.canvas);
  // A label scaled down to nothing (a banner before it pops in) shows nothing.
  if (fontSize * k < 2.0f) return;
  TextStyle style;
  style.size = fontSize;
  style.scale = k;
  style.color = color;
  style.hAlign = alignment;
  style.vAlign = verticalAlignment;
  style.bold = bold;
  style.wrap = wrap;
  style.shrinkToFit = shrinkToFit;
  style.numberFromAtlas = numberFromAtlas;
  style.shadowOffset = {shadowOffset.x * k, -shadowOffset.y * k};  // canvas y points up, painter y down
  style.shadowColor = shadowColor.WithAlpha(shadowColor.a * color.a);
  ctx.text.DrawText(text, PainterRect(ctx.canvas), style);
}

}  // namespace eng
