#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

/// Small icons painted into an image's rect (its decoration), in the image's colour.
namespace game::glyphs {

/// A video: a rounded screen with a play triangle cut out of it.
void PaintVideoBadge(eng::DrawContext& ctx, eng::Rect rect, eng::Color color);
/// A tick.
void PaintCheck(eng::DrawContext& ctx, eng::Rect rect, eng::Color color);
/// Arrows of the back and page buttons.
void PaintChevronLeft(eng::DrawContext& ctx, eng::Rect rect, eng::Color color);
void PaintChevronRight(eng::DrawContext& ctx, eng::Rect rect, eng::Color color);

}  // namespace game::glyphs
