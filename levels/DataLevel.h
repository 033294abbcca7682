#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "levels/SqlMapping.h"

/// One authored level of the daily challenge: a row of the level store's table "DataLevel".
/// `brick_type` and `brick_value` are level grid texts (see LevelGridText.h): the cell codes and
/// the brick numbers of every floor, floor 0 first.
namespace game {

struct DataLevel {
  int32_t level_id = 0;
  std::string brick_type;
  std::string brick_value;

  DataLevel() = default;
  DataLevel(int32_t id, std::string brickType, std::string brickValue)
      : level_id(id), brick_type(std::move(brickType)), brick_value(std::move(brickValue)) {}

  /// The table this record maps onto, one column per field, matched by name.
  [[nodiscard]] static const sql::TableMap<DataLevel>& Table();

  friend bool operator==(const DataLevel&, const DataLevel&) = default;
};

}  // namespace game
