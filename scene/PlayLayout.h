#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

/// The one layout of a play screen, shared by the classic and the daily challenge screens: a
/// block of the reference canvas (1080 × 1920) centred on the canvas, with the HUD at its top,
/// the button bar at its bottom and the field magnified between them so that its frame fills
/// the block's width within a small margin. Taller and wider canvases keep the block centred.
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

/// Where a field stands on the canvas.
struct Placement {
  float zoom = 1;          ///< canvas units per field unit
  eng::Vec2 fieldOrigin;   ///< the field's lower-left corner, canvas units from the canvas centre
  eng::Vec2 frameSize;     ///< the frame in canvas units

  [[nodiscard]] eng::Vec2 FieldToCanvas(eng::Vec2 fieldPoint) const { return fieldOrigin + fieldPoint * zoom; }
  /// The world point the canvas centre must show for the field to land here.
  [[nodiscard]] eng::Vec2 WorldAtCanvasCentre(const FieldSize& field) const;
  /// World units per canvas unit of the camera that shows this placement.
  [[nodiscard]] float WorldUnitsPerCanvasUnit() const { return kWorldUnitsPerFieldUnit / zoom; }
};

/// The field magnified to fill the block's width (or the room between HUD and buttons, when
/// that is tighter), centred in that room.
[[nodiscard]] Placement Place(const FieldSize& field);

/// Points the canvas camera at a field while its screen is shown (on the screen's object).
class FieldView : public eng::Component {
 public:
  FieldSize field;
  void OnEnable() override { Apply(); }
  /// Points the main canvas's camera (nothing while the field has no size).
  void Apply() const;
};

/// Builds the field root under `screen`: a world root at the field's world origin whose rect
/// (lower-left pivot, `field.width` × `field.height`) is the field's own space, and the view
/// that shows it in its slot. Returns the field's rect object.
eng::GameObject* BuildFieldRoot(eng::GameObject* screen, const FieldSize& field);

/// A rect of the layout block: `anchorY` 1 hangs it from the block's top, 0 stands it on the
/// block's bottom; it is as wide as the field's frame and `height` tall.
eng::GameObject* BlockBar(eng::GameObject* screen, const char* name, const Placement& placement, float anchorY,
                          float height);

}  // namespace game::play_layout
