/*
 * Place turns a field's measures into a zoom and canvas origin, and FieldView::Apply converts
 * those into the main canvas's world view. BuildFieldRoot puts the world root at the same origin
 * and scale that conversion assumes, so the two must change together.
 */
#include "scene/PlayLayout.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "scene/Widgets.h"

namespace game::play_layout {

eng::Vec2 Placement::WorldAtCanvasCentre(const FieldSize& field) const {
  // Steps back from the field's corner: with zoom 1, worldOrigin (0, 0) and fieldOrigin (-500,
  // -600), the centre shows (5, 6).
  return field.worldOrigin - fieldOrigin * WorldUnitsPerCanvasUnit();
}

Placement Place(const FieldSize& field) {
  const float roomBottom = kBlockBottom + kButtonBarHeight;
  const float roomHeight = kBlockSize.y - kHudHeight - kButtonBarHeight;
  // The smaller ratio wins, so the frame overflows neither the width of 1048 nor the height of
  // 1482.
  const float zoom = std::min((kBlockSize.x - 2 * kSideMargin) / field.FrameWidth(), roomHeight / field.FrameHeight());
  Placement p;
  p.zoom = zoom;
  p.frameSize = {field.FrameWidth() * zoom, field.FrameHeight() * zoom};
  const float frameBottom = roomBottom + (roomHeight - p.frameSize.y) / 2;
  p.fieldOrigin = {-field.width * zoom / 2, frameBottom + field.belowLine * zoom};
  return p;
}

void FieldView::Apply() const {
  eng::Canvas* canvas = eng::Canvas::Main();
  if (!canvas || !(field.width > 0)) return;
  const Placement placement = Place(field);
  canvas->SetWorldView(placement.WorldAtCanvasCentre(field), placement.WorldUnitsPerCanvasUnit());
}

eng::GameObject* BuildFieldRoot(eng::GameObject* screen, const FieldSize& field) {
  eng::GameObject* world = screen->AddChild("FieldWorld");
  world->SetLayer(screen->layer());
  world->transform().SetWorldRoot(true);
  world->transform().SetLocalPosition(field.worldOrigin);
  world->transform().SetLocalScale(kWorldUnitsPerFieldUnit);
  auto* view = screen->AddComponent<FieldView>();
  view->field = field;
  // An Apply run before field was assigned did nothing, its width being zero.
  view->Apply();
  return widgets::RectChild(world, "Field", {{0, 0}, {0, 0}, {field.width, field.height}, {0, 0}});
}

eng::GameObject* BlockBar(eng::GameObject* screen, const char* name, const Placement& placement, float anchorY,
                          float height) {
  // Only picks the edge; exactly 0.5 counts as bottom.
  const float y = anchorY > 0.5f ? kBlockTop : kBlockBottom;
  return widgets::RectChild(screen, name,
                            {{0.5f, 0.5f}, {0.5f, anchorY}, {placement.frameSize.x, height}, {0, y}});
}

}  // namespace game::play_layout
