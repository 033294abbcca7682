#include "scene/VolleyPainter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Painter.h"
#include "play/BallSystem.h"
#include "play/NewBall.h"

namespace game {

void VolleyPainter::Draw(eng::DrawContext& ctx) {
  eng::GameObject* gun = gameObject()->parent();
  if (!gun) return;
  faces_.clear();
  rings_.clear();
  const eng::Vec2 size{2 * ballRadius, 2 * ballRadius};
  BallSystem* balls = BallSystem::Find(scene());  // drawing makes nothing: no system, no balls
  if (!balls) return;
  balls->ForEachActiveUnder(gun, [&](const NewBall& ball, const eng::Affine2& toWorld) {
    // The quad's centre and shorter side: a spinning ball turns its quad, not its disc.
    const std::array<eng::Vec2, 4> corners = eng::PainterCornersOf(toWorld, ctx.canvas, size);
    const float across = (corners[1] - corners[0]).Length(), up = (corners[3] - corners[0]).Length();
    const float radius = std::min(across, up) / 2;
    if (radius <= 0) return;
    const eng::Vec2 center = (corners[0] + corners[2]) * 0.5f;
    faces_.push_back({center, radius, faceColor});
    if (ball.ShowsDoubleLife()) rings_.push_back({center, radius * kRingScale});
  });
  if (faceColor.a > 0) ctx.painter.FillDiscs(faces_);
  if (ringColor.a <= 0) return;
  for (const Ring& ring : rings_) {
    // A ring an eighth of its width thick, drawn inside its edge.
    const float width = ring.radius / 4;
    ctx.painter.StrokeCircle(ring.center, ring.radius - width / 2, width, ringColor);
  }
}

}  // namespace game
