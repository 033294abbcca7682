/*
 * Registers the templates of bricks, items and pool objects in one call.
 */
#include "scene/PiecePrefabs.h"

#include "scene/PieceParts.h"

namespace game {

void RegisterPiecePrefabs() {
  pieces::RegisterBrickPrefabs();
  pieces::RegisterItemPrefabs();
  pieces::RegisterPoolPrefabs();
}

}  // namespace game
