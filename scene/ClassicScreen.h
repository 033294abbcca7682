#pragma once
#include "engine/core/GameObject.h"
#include "scene/FieldLayout.h"
#include "scene/PiecePrefabs.h"

/// The authored classic game screen: the field between its walls, the board, the launcher, the
/// in-turn and prop buttons, the labels, the banners and the drag hint, wired to their
/// components. Built once under the canvas; the screen lives for the whole run.
namespace game {

class UIGame;

/// Geometry of the classic field in field units, with the launcher line at y 0 and the field's
/// left edge at x 0 (one cell is 100 units, seven columns). The shared field layout magnifies it.
namespace classic_layout {
inline constexpr float kCell = 100;
inline constexpr float kFieldWidth = 7 * kCell;
/// Top wall: above the row where a new floor grows in.
inline constexpr float kFieldHeight = 930;
/// Centre of the newest floor once the field has moved; older floors stand 100 lower each.
inline constexpr float kNewestFloorCentreY = 780;
/// A brick 7 floors below the newest (centre 80) overlaps the deadline; the warning row
/// (6 below, centre 180, from 130 up) does not.
inline constexpr float kDeadlineTopY = 95;
inline constexpr float kDeadlineBottomY = 10;
/// Radius of a ball in canvas units (the ball template uses the same size).
inline constexpr float kBallRadius = kBallRadiusCanvas;
/// Launcher zone shown under the launcher line.
inline constexpr float kBelowLine = 80;
/// The field and its frame, with the world placement its physics has always had.
inline constexpr field_layout::FieldSize kField{
    kFieldWidth, kFieldHeight, kBelowLine, 12,
    eng::Vec2{-kFieldWidth / 2, -430} * field_layout::kWorldUnitsPerFieldUnit};
}  // namespace classic_layout

/// Builds the classic screen under `canvas` (hidden until the app shows it) and returns its
/// UIGame. The screen object is named "UIGame".
UIGame* BuildClassicScreen(eng::GameObject* canvas);

}  // namespace game
