#pragma once
#include <cstdint>
#include <optional>

#include "levels/DataLevel.h"
#include "levels/LevelGridText.h"

/// A level ready for the challenge board: its two grid texts decoded and paired, floor by floor
/// and cell by cell.
namespace game {

/// Brick numbers a level may give; anything beyond is a damaged level, not a brick that never breaks.
inline constexpr int32_t kMinBrickValue = -999999;
inline constexpr int32_t kMaxBrickValue = 999999;

struct LevelLayout {
  LevelFloors brickTypes;   // cell codes
  LevelFloors brickValues;  // the number each brick starts with
};

/// The decoded floors of `level`, or nullopt when the level cannot be played: a text that does
/// not decode, no floor at all, a floor wider than the challenge field, floors that do not pair
/// (different floor or cell counts), or a brick number out of bounds. Each fault gets an error line naming the level.
[[nodiscard]] std::optional<LevelLayout> DecodeLevel(const DataLevel& level);

/// The pairing and bounds checks of DecodeLevel on floors already decoded from `level`'s texts.
[[nodiscard]] std::optional<LevelLayout> PairLevelFloors(const DataLevel& level, LevelFloors types, LevelFloors values);

}  // namespace game
