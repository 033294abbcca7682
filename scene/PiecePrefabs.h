#pragma once

/// Templates of the play-field pieces and their bursts:
///   "Prefabs/NewBrick", "Prefabs/NewAddBall", "Prefabs/NewAddCoin", "Prefabs/NewDoubleLife",
///   "Prefabs/NewFaker", "Prefabs/NewRowlaser", "Prefabs/NewColumnLaser", "Prefabs/NewCrossLaser",
///   "Prefabs/NewBall", and the bursts "Prefabs/ef_hit_blockbreak",
///   "Prefabs/ef_hit_blockbreak_Challenge", "Prefabs/ef_hit_addballbreak", "Prefabs/ef_hit_addcoinbreak".
///
/// Placement contract for the screens:
///   - Bricks and items are rects of 100 × 100 canvas units, anchored at their parent's lower-left
///     corner with the pivot at their centre: the piece of floor r, column c has its centre at
///     (100c, 100r) from the lower-left corner of the board's piece container. Put the container's
///     lower-left corner on the centre of cell (0, 0).
///   - Balls are sized in field units (radius 12, i.e. 0.12 world units under the field): their
///     parent, the launcher, must carry the field's scale.
///   - Bursts are plain world-space objects (placed by world position); they play in the frame they
///     are popped, after being moved and tinted.
namespace eng {
class GameObject;
}

namespace game {

/// Radius of a ball in canvas units (0.12 world units under the canvas).
inline constexpr float kBallRadiusCanvas = 12;

void RegisterPiecePrefabs();

/// The looks of the pieces, for guides: the picture alone, without collider or game logic.
enum class PieceLook { Brick, AddBall, AddCoin, DoubleLife, Faker, RowLaser, ColumnLaser, CrossLaser };
/// A picture of a piece `side` canvas units across, centred on `parent`'s rect.
eng::GameObject* MakePieceLook(eng::GameObject* parent, PieceLook look, float side);

}  // namespace game
