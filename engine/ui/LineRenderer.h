#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

/// A line through world points: the drag line, the aim guide.
namespace eng {

class LineRenderer : public Graphic {
 public:
  enum class Style { Solid, Dotted, Dashed };
  Style style = Style::Solid;
  float width = 6;        // canvas units (thickness, or dot diameter)
  float spacing = 30;     // canvas units between dots / dash length
  /// Fades the colour's alpha linearly from the first point to the last (1: no fade).
  float endAlpha = 1;

  void SetPositions(const std::vector<Vec3>& points) { positions_ = points; }
  void SetPositionCount(int count) { positions_.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
  [[nodiscard]] int positionCount() const { return static_cast<int>(positions_.size()); }
  [[nodiscard]] const std::vector<Vec3>& positions() const { return positions_; }

  void Draw(DrawContext& ctx) override;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace eng
