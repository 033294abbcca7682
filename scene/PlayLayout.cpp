/*
 * Turns a canvas size and the banner's reserve into the room a screen may use, then into a block,
 * a zoom and the field's place. BuildFieldRoot sets up the world root and its FieldView, which
 * must exist before ViewOf or BlockBar is called. From then on the view compares rooms every frame
 * and, on a change, re-aims the canvas camera and runs its followers with the new placement.
 */
#include "scene/PlayLayout.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "scene/BannerStrip.h"
#include "scene/Widgets.h"
#include "ui/GameContext.h"
#include "ui/UIDialog.h"

namespace game::play_layout {

eng::Vec2 Placement::WorldAtCanvasCentre(const FieldSize& field) const {
  // The canvas point `fieldOrigin` shows `worldOrigin`, so the centre lies that offset back, in
  // world units. At zoom 2 a unit is 0.005 world units: an origin at (-500, -400) puts the centre
  // at worldOrigin + (2.5, 2).
  return field.worldOrigin - fieldOrigin * WorldUnitsPerCanvasUnit();
}

Placement Place(const FieldSize& field, Room room) {
  Placement p;
  const float blockHeight = std::min(kBlockSize.y, room.Height());
  const float blockCentre = (room.top + room.bottom) / 2;
  p.blockTop = blockCentre + blockHeight / 2;
  p.blockBottom = blockCentre - blockHeight / 2;
  p.hudTextScale = room.hudTextScale;
  const float roomBottom = p.blockBottom + kButtonBarHeight;
  // The full block leaves 1920 - 220 - 218 = 1482 units for the frame; the clamp stops a very
  // short room from giving a negative height.
  const float roomHeight = std::max(0.0f, blockHeight - kHudHeight - kButtonBarHeight);
  const float zoom = std::min((kBlockSize.x - 2 * kSideMargin) / field.FrameWidth(), roomHeight / field.FrameHeight());
  p.zoom = zoom;
  p.frameSize = {field.FrameWidth() * zoom, field.FrameHeight() * zoom};
  const float frameBottom = roomBottom + (roomHeight - p.frameSize.y) / 2;
  // The side pads are equal, so centring the field's width centres the frame too. The launcher
  // line sits `belowLine` above the frame's bottom.
  p.fieldOrigin = {-field.width * zoom / 2, frameBottom + field.belowLine * zoom};
  return p;
}

Room RoomOf(eng::Vec2 canvasSize, Reserve reserve) {
  const float half = canvasSize.y / 2;
  // A canvas 2160 high with 100 reserved at the bottom gives -980 to 1080; Place then centres the
  // block on 50, from -910 to 1010.
  return {-half + reserve.bottom, half - reserve.top};
}

float HudTextScale(eng::Vec2 screenPixels, float pixelsPerUnit) {
  // The negated test also turns away NaN, and keeps zero out of the division below.
  if (screenPixels.x <= screenPixels.y || !(pixelsPerUnit > 0)) return 1;
  // At 0.4 pixels per unit the words grow 0.5 / 0.4 = 1.25 times; at 0.5 or more they keep their
  // size.
  return std::max(1.0f, kPhonePixelsPerUnit / pixelsPerUnit);
}

Room FieldView::CurrentRoom() const {
  const eng::Canvas* canvas = eng::Canvas::Main();
  if (!canvas) return {};
  Room room = RoomOf(canvas->canvasSize(), reserve ? reserve() : Reserve{});
  room.hudTextScale = HudTextScale(canvas->screenSize(), canvas->scaleFactor());
  return room;
}

Placement FieldView::Current() const { return Place(field, CurrentRoom()); }

void FieldView::Update() {
  // The flag is needed because a bare 1080 × 1920 canvas yields a room equal to the default
  // `applied_`, which would pass for already laid out.
  if (!everApplied_ || CurrentRoom() != applied_) Apply();
}

void FieldView::Apply() {
  eng::Canvas* canvas = eng::Canvas::Main();
  // Leaves `everApplied_` unset, so Update tries again on the next frame.
  if (!canvas || !(field.width > 0)) return;
  applied_ = CurrentRoom();
  everApplied_ = true;
  const Placement placement = Place(field, applied_);
  canvas->SetWorldView(placement.WorldAtCanvasCentre(field), placement.WorldUnitsPerCanvasUnit());
  for (const auto& place : followers_) place(placement);
}

void FieldView::Follow(std::function<void(const Placement&)> place) {
  place(Current());
  followers_.push_back(std::move(place));
}

eng::GameObject* BuildFieldRoot(eng::GameObject* screen, const FieldSize& field) {
  eng::GameObject* world = screen->AddChild("FieldWorld");
  world->SetLayer(screen->layer());
  world->transform().SetWorldRoot(true);
  world->transform().SetLocalPosition(field.worldOrigin);
  world->transform().SetLocalScale(kWorldUnitsPerFieldUnit);
  auto* view = screen->AddComponent<FieldView>();
  view->field = field;
  // The banner of the ad service the screen works with.
  view->reserve = [screen = eng::Handle<eng::GameObject>(screen)] {
    return BannerReserve(UIDialog::ContextOf(screen.Get()).Ads());
  };
  // Runs once `field` and `reserve` are both set, so the first layout already allows for the
  // banner.
  view->Apply();
  return widgets::RectChild(world, "Field", {{0, 0}, {0, 0}, {field.width, field.height}, {0, 0}});
}

FieldView& ViewOf(eng::GameObject* screen) { return *screen->GetComponent<FieldView>(); }

eng::GameObject* BlockBar(eng::GameObject* screen, const char* name, float anchorY, float height) {
  // `anchorY` serves as the pivot, so the block's edge meets the bar's own top or bottom edge. The
  // width stays 0 until Follow places the bar.
  eng::GameObject* bar = widgets::RectChild(screen, name, {{0.5f, 0.5f}, {0.5f, anchorY}, {0, height}, {0, 0}});
  eng::Handle<eng::GameObject> held = bar;
  const bool top = anchorY > 0.5f;
  ViewOf(screen).Follow([held, top, height](const Placement& p) {
    // Followers are never removed from the view, so this callback may run after its bar is gone.
    if (!held) return;
    held->transform().SetSizeDelta({p.frameSize.x, height});
    held->transform().SetAnchoredPosition({0, top ? p.blockTop : p.blockBottom});
  });
  return bar;
}

}  // namespace game::play_layout
