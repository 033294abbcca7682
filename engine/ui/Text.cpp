#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

// The text without its colour tags, so a shadow comes out in one colour.
std::string WithoutColorTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const std::string_view rest = text.substr(i);
    const bool opening = rest.starts_with("<color=");
    if (opening || rest.starts_with("</color>")) {
      const size_t close = rest.find('>');
      if (close != std::string_view::npos) {
        i += close + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace

void Text::Draw(DrawContext& ctx) {
  if (text.empty() || color.a <= 0) return;
  const Rect rect = PainterRect(ctx.canvas);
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
  if (shrinkToFit && !wrap && rect.w > 0) {
    const float width = ctx.text.MeasureText(text, style).x;
    if (width > rect.w) style.size *= rect.w / width;
  }

  if (!shadowOffset.IsZero() && shadowColor.a > 0) {
    TextStyle shadow = style;
    shadow.color = shadowColor.WithAlpha(shadowColor.a * color.a);
    // Canvas y points up, painter y down.
    const Rect shifted{rect.x + shadowOffset.x * k, rect.y - shadowOffset.y * k, rect.w, rect.h};
    ctx.text.DrawText(WithoutColorTags(text), shifted, shadow);
  }
  ctx.text.DrawText(text, rect, style);
}

}  // namespace eng
