#pragma once
#include <cstdint>

/// The cell codes of a floor: which piece stands in a cell. The daily challenge's levels use the
/// whole table; the classic board uses the subset 0 to 10 (square bricks and the pick-ups), with
/// the same meaning. Codes outside the table, and the unused 4 and 7, make no piece.
namespace game::cell {

enum Code : int32_t {
  // Right-triangle bricks; the brick template number is minus the code (see BrickTemplateOf).
  kTriangleTopLeft = -4,      // "Prefabs/NewBrick4": right angle in the top-left corner
  kTriangleTopRight = -3,     // "Prefabs/NewBrick3": right angle in the top-right corner
  kTriangleBottomRight = -2,  // "Prefabs/NewBrick2": right angle in the bottom-right corner
  kTriangleBottomLeft = -1,   // "Prefabs/NewBrick1": right angle in the bottom-left corner
  kEmpty = 0,
  kBrick = 1,  // square brick; "Prefabs/NewBrick0" on the challenge field
  kAddBall = 2,
  kAddCoin = 3,
  kUnused4 = 4,
  kDoubleLife = 5,
  kFaker = 6,
  kUnused7 = 7,
  kRowLaser = 8,
  kColumnLaser = 9,
  kCrossLaser = 10,
  kRowLaserAlt = 11,     // a second code for each laser and the faker, same piece
  kColumnLaserAlt = 12,
  kCrossLaserAlt = 13,
  kFakerAlt = 14,
};

inline constexpr int32_t kLowestCode = kTriangleTopLeft;
inline constexpr int32_t kHighestCode = kFakerAlt;

/// The piece a code makes, one entry per kind of piece.
enum class Piece { kNone, kBrick, kAddBall, kAddCoin, kDoubleLife, kFaker, kRowLaser, kColumnLaser, kCrossLaser };

[[nodiscard]] constexpr Piece PieceOf(int32_t code) {
  switch (code) {
    case kTriangleTopLeft:
    case kTriangleTopRight:
    case kTriangleBottomRight:
    case kTriangleBottomLeft:
    case kBrick:
      return Piece::kBrick;
    case kAddBall:
      return Piece::kAddBall;
    case kAddCoin:
      return Piece::kAddCoin;
    case kDoubleLife:
      return Piece::kDoubleLife;
    case kFaker:
    case kFakerAlt:
      return Piece::kFaker;
    case kRowLaser:
    case kRowLaserAlt:
      return Piece::kRowLaser;
    case kColumnLaser:
    case kColumnLaserAlt:
      return Piece::kColumnLaser;
    case kCrossLaser:
    case kCrossLaserAlt:
      return Piece::kCrossLaser;
    default:
      return Piece::kNone;
  }
}

/// Challenge brick template number 0 to 4 ("Prefabs/NewBrick" + number) of a brick code, or -1
/// when the code makes no brick.
[[nodiscard]] constexpr int32_t BrickTemplateOf(int32_t code) {
  if (code == kBrick) return 0;
  if (code >= kTriangleTopLeft && code <= kTriangleBottomLeft) return -code;
  return -1;
}

/// The cell code of a challenge brick template number 0 to 4 (the inverse of BrickTemplateOf).
[[nodiscard]] constexpr int32_t BrickCodeOf(int32_t templateNumber) {
  return templateNumber == 0 ? kBrick : -templateNumber;
}

}  // namespace game::cell
