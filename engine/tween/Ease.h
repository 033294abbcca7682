#pragma once
#include <cstdint>

/// Easing curves: map a tween's progress (0 to 1) to the fraction of the way covered.
namespace eng {

enum class Ease : uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutSine,
  InBack,
  OutBack,
  OutBounce,
  OutElastic,
};

/// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

[[nodiscard]] float Evaluate(Ease ease, float t);

}  // namespace eng
