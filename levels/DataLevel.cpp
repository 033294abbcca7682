/*
 * Maps DataLevel's fields to columns once, on first call; the level_id primary key is what INSERT
 * OR REPLACE matches on.
 */
#include "levels/DataLevel.h"

namespace game {

const sql::TableMap<DataLevel>& DataLevel::Table() {
  static const sql::TableMap<DataLevel> table{
      "DataLevel",
      {sql::MapColumn("level_id", &DataLevel::level_id, true), sql::MapColumn("brick_type", &DataLevel::brick_type),
       sql::MapColumn("brick_value", &DataLevel::brick_value)}};
  return table;
}

}  // namespace game
