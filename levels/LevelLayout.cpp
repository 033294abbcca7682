/*
 * Decides whether a stored level can be played and builds its layout. DecodeLevel decodes both
 * texts and hands them to PairLevelFloors, which checks the floor counts, then each floor's width,
 * cell count and numbers. The first fault ends the work through CannotPlay, so a returned layout
 * has the same shape on both sides.
 */
#include "levels/LevelLayout.h"

#include <string>

#include "engine/services/Log.h"
#include "play/FieldGrid.h"

namespace game {

namespace {

// Returning nullopt_t lets a caller log and fail in one return statement.
std::nullopt_t CannotPlay(const DataLevel& level, const std::string& why) {
  eng::Log::Error("Level " + std::to_string(level.level_id) + " cannot be played: " + why);
  return std::nullopt;
}

}  // namespace

std::optional<LevelLayout> DecodeLevel(const DataLevel& level) {
  std::optional<LevelFloors> types = DecodeLevelGridText(level.brick_type);
  if (!types) return CannotPlay(level, "its brick_type does not decode");
  std::optional<LevelFloors> values = DecodeLevelGridText(level.brick_value);
  if (!values) return CannotPlay(level, "its brick_value does not decode");
  return PairLevelFloors(level, std::move(*types), std::move(*values));
}

std::optional<LevelLayout> PairLevelFloors(const DataLevel& level, LevelFloors types, LevelFloors values) {
  if (types.empty()) return CannotPlay(level, "it has no floor");
  // Equal floor counts are what make values[f] valid in the loop below.
  if (types.size() != values.size())
    return CannotPlay(level, std::to_string(types.size()) + " floors of cell codes but " +
                                 std::to_string(values.size()) + " floors of brick numbers");
  for (std::size_t f = 0; f < types.size(); ++f) {
    // A cell past the field's last column would be a brick no ball can reach: the level could never be cleared.
    if (types[f].size() > static_cast<std::size_t>(kChallengeGrid.columns))
      return CannotPlay(level, "floor " + std::to_string(f) + " has " + std::to_string(types[f].size()) +
                                   " cells, more than the field's " + std::to_string(kChallengeGrid.columns) +
                                   " columns");
    // Types "1;0,2" pair with values "5;0,7", but values "5,7" fail at floor 0 with 2 codes
    // against 1 number.
    if (types[f].size() != values[f].size())
      return CannotPlay(level, "floor " + std::to_string(f) + " has " + std::to_string(types[f].size()) +
                                   " cell codes but " + std::to_string(values[f].size()) + " brick numbers");
    // Both bounds are inclusive and apply whatever the cell code is; the codes themselves are not
    // range-checked here.
    for (int32_t value : values[f]) {
      if (value < kMinBrickValue || value > kMaxBrickValue)
        return CannotPlay(level, "floor " + std::to_string(f) + " has the brick number " + std::to_string(value));
    }
  }
  return LevelLayout{std::move(types), std::move(values)};
}

}  // namespace game
