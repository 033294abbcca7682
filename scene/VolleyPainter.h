#pragma once
#include <vector>

#include "engine/platform/DiscSpans.h"
#include "engine/ui/Graphic.h"

/// Draws every ball of the volley held by its parent (the launcher's gun) in one go, from the scene's
/// ball system: faces go out as one list of discs in the order the balls came under the gun, then
/// the rings of the balls that still hold an extra life.
namespace game {

class VolleyPainter : public eng::Graphic {
 public:
  static constexpr float kRingScale = 1.7f;  // a ring's radius over its ball's
  eng::Color faceColor = eng::colors::kWhite;
  eng::Color ringColor = eng::colors::kWhite;
  float ballRadius = 1;  // local units of a ball

  void Draw(eng::DrawContext& ctx) override;

 private:
  struct Ring {
    eng::Vec2 center;
    float radius;
  };
  std::vector<eng::Disc> faces_;  // kept between frames: a volley draws without allocating
  std::vector<Ring> rings_;
};

}  // namespace game
