/*
 * Maps progress to an eased fraction with one formula per curve. Input at or beyond the ends
 * returns exactly 0 or 1, which also removes the small remainder the elastic curve would leave at
 * 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace eng {
namespace {
// Four parabolas joined at value 1. The first reaches 1 at t = 1 / 2.75, about 0.36; the next
// three dip to 0.75, 0.9375 and 0.984375 before returning to it.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float kBack = 1.70158f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
    case Ease::InOutSine: return -0.5f * (std::cos(3.14159265f * t) - 1);
    // Goes below 0 before it rises: at t = 0.5 the result is about -0.088.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: { float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
    case Ease::OutBounce: return OutBounce(t);
    case Ease::OutElastic: {
      constexpr float p = 0.3f;
      return std::pow(2.0f, -10 * t) * std::sin((t - p / 4) * (2 * 3.14159265f) / p) + 1;
    }
  }
  return t;
}

}  // namespace eng
