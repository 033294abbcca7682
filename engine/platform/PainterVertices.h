#pragma once
// What the painter's files share: its measures and the making of SDL vertices.
#include <SDL.h>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/platform/DiscSpans.h"

namespace eng::painting {

inline constexpr float kFeatherPixels = DiscSpans::kFeatherPixels;
inline constexpr int kMaxCircleSegments = 128;

/// Segments of a circle of `radius` pixels that keep its polygon within a quarter pixel of it.
int SegmentsForRadius(float radius);

inline SDL_Color ToSdl(Color c, float alpha) { return {c.R8(), c.G8(), c.B8(), c.WithAlpha(c.a * alpha).A8()}; }

inline SDL_Vertex MakeVertex(Vec2 p, SDL_Color c) { return SDL_Vertex{{p.x, p.y}, c, {0, 0}}; }

}  // namespace eng::painting
