#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

/// The one layout of a play screen, shared by the classic and the daily challenge screens: a
/// block of the reference canvas (1080 × 1920) centred in the room the screen may use, with the
/// HUD at its top, the button bar at its bottom and the field magnified between them so that its
/// frame fills the block's width within a small margin. Taller and wider canvases keep the block
/// centred. The room is the canvas less the strip an ad banner may take: when that leaves less
/// than the block's height, the block is that much shorter and the field shrinks to fit in it.
///
/// A field keeps its own units (cells of 100 in the classic game, 80 in the challenge) and its
/// world placement, so physics, speeds and rules never see the layout: the field's root is a
/// world root, and the canvas camera is pointed so that the field lands in its slot.
namespace game::play_layout {

/// The layout block: the reference canvas, centred (canvas units, origin at the canvas centre).
inline constexpr eng::Vec2 kBlockSize{1080, 1920};
inline constexpr float kBlockTop = kBlockSize.y / 2;
inline constexpr float kBlockBottom = -kBlockSize.y / 2;
/// Room of the HUD above the field and of the buttons below it.
inline constexpr float kHudHeight = 220;
inline constexpr float kButtonBarHeight = 218;
/// Canvas units left between the field's frame and each side of the block.
inline constexpr float kSideMargin = 16;
/// World units per field unit: a cell of 100 is one world unit, as the physics has always had it.
inline constexpr float kWorldUnitsPerFieldUnit = 0.01f;

/// A field's own measures, in field units.
struct FieldSize {
  float width = 0;      ///< between the side walls
  float height = 0;     ///< from the launcher line to the top wall
  float belowLine = 0;  ///< launcher zone shown under the launcher line
  float framePad = 0;   ///< frame drawn around the field (sides and top)
  /// The field's lower-left corner (left end of the launcher line) in world units.
  eng::Vec2 worldOrigin{};

  [[nodiscard]] constexpr float FrameWidth() const { return width + 2 * framePad; }
  [[nodiscard]] constexpr float FrameHeight() const { return belowLine + height + framePad; }
};

/// The part of the canvas a play screen may use: canvas y from the canvas centre.
struct Room {
  float bottom = kBlockBottom;
  float top = kBlockTop;
  /// How much the HUD's words are enlarged (see HudTextScale).
  float hudTextScale = 1;
  [[nodiscard]] constexpr float Height() const { return top - bottom; }
  friend constexpr bool operator==(const Room&, const Room&) = default;
};

/// Where a field and the bars around it stand on the canvas.
struct Placement {
  float zoom = 1;          ///< canvas units per field unit
  eng::Vec2 fieldOrigin;   ///< the field's lower-left corner, canvas units from the canvas centre
  eng::Vec2 frameSize;     ///< the frame in canvas units
  float blockTop = kBlockTop;        ///< where the HUD hangs from (canvas y from the centre)
  float blockBottom = kBlockBottom;  ///< where the button bar stands
  float hudTextScale = 1;            ///< the HUD's font sizes are this many times their own

  [[nodiscard]] eng::Vec2 FieldToCanvas(eng::Vec2 fieldPoint) const { return fieldOrigin + fieldPoint * zoom; }
  /// The world point the canvas centre must show for the field to land here.
  [[nodiscard]] eng::Vec2 WorldAtCanvasCentre(const FieldSize& field) const;
  /// World units per canvas unit of the camera that shows this placement.
  [[nodiscard]] float WorldUnitsPerCanvasUnit() const { return kWorldUnitsPerFieldUnit / zoom; }
};

/// The block centred in `room` (no taller than the room), and the field magnified to fill the
/// block's width (or the height between HUD and buttons, when that is tighter), centred there.
[[nodiscard]] Placement Place(const FieldSize& field, Room room = {});

/// The strips the ad banner may take, in canvas units at the bottom and the top of the canvas.
struct Reserve {
  float bottom = 0;
  float top = 0;
};
/// Screen pixels per canvas unit on a 540 × 960 phone: the HUD's words are never smaller on screen.
inline constexpr float kPhonePixelsPerUnit = 540.0f / 1080.0f;
/// In a landscape window the canvas is shown smaller than on a phone: the HUD's words are enlarged
/// to read as large as there. 1 in portrait.
[[nodiscard]] float HudTextScale(eng::Vec2 screenPixels, float pixelsPerUnit);

/// The room of a canvas of `canvasSize` less `reserve`.
[[nodiscard]] Room RoomOf(eng::Vec2 canvasSize, Reserve reserve);

/// Keeps a play screen laid out while it is shown (on the screen's object): points the canvas
/// camera at the field and moves the bars and everything placed over the field whenever the room
/// changes (a window resized, banners switched on or off).
class FieldView : public eng::Component {
 public:
  FieldSize field;
  /// What the ad banner may take right now; none when unset.
  std::function<Reserve()> reserve;

  void OnEnable() override { Apply(); }
  void Update() override;
  /// Lays the screen out in the main canvas's room (nothing while the field has no size).
  void Apply();
  /// `place` runs at every layout with the new placement, the first time at once.
  void Follow(std::function<void(const Placement&)> place);
  /// The placement in the main canvas's current room.
  [[nodiscard]] Placement Current() const;

 private:
  [[nodiscard]] Room CurrentRoom() const;
  std::vector<std::function<void(const Placement&)>> followers_;
  Room applied_{};
  bool everApplied_ = false;
};

/// Builds the field root under `screen`: a world root at the field's world origin whose rect
/// (lower-left pivot, `field.width` × `field.height`) is the field's own space, and the view
/// that shows it in its slot. Returns the field's rect object.
eng::GameObject* BuildFieldRoot(eng::GameObject* screen, const FieldSize& field);

/// A rect of the layout block: `anchorY` 1 hangs it from the block's top, 0 stands it on the
/// block's bottom; it is as wide as the field's frame and `height` tall, and follows the layout.
eng::GameObject* BlockBar(eng::GameObject* screen, const char* name, float anchorY, float height);

/// The layout view of a screen built by BuildFieldRoot.
[[nodiscard]] FieldView& ViewOf(eng::GameObject* screen);

}  // namespace game::play_layout
