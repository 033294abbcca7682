#pragma once
#include <cstdint>

/// The grid a board lays its pieces on, in canvas units: the one place the boards, the pieces
/// and the authored screens read a field's cell size, column count and start position from.
namespace game {

/// Type code of the classic mode's pieces; any other code belongs to the daily challenge.
inline constexpr int32_t kClassicType = 1000;
/// Type code of the daily challenge's items and balls (its bricks carry their shape number).
inline constexpr int32_t kChallengeItemType = 1;

struct FieldGrid {
  float cellSize = 0;         ///< side of one cell
  int32_t columns = 0;        ///< cells across the field
  float startAnchoredY = 0;   ///< the board's anchored Y before its first floors slide in
  int32_t laserFloors = 0;    ///< column and cross lasers reach the newest this many floors

  [[nodiscard]] constexpr float Width() const { return cellSize * static_cast<float>(columns); }
  /// The column a row beam is centred on.
  [[nodiscard]] constexpr int32_t MiddleColumn() const { return (columns - 1) / 2; }
};

/// Seven cells of 100 across a 700-unit field.
inline constexpr FieldGrid kClassicGrid{100, 7, 790, 9};
/// Nine cells of 80 across a 720-unit field.
inline constexpr FieldGrid kChallengeGrid{80, 9, 790, 10};

/// The grid the pieces of type code `type` stand on.
[[nodiscard]] constexpr const FieldGrid& GridOf(int32_t type) {
  return type == kClassicType ? kClassicGrid : kChallengeGrid;
}

}  // namespace game
