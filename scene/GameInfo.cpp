/*
 * Returns the header's constant, a string literal that callers must not free.
 */
#include "scene/GameInfo.h"

namespace game {
const char* GameTitle() { return kGameTitle; }
}  // namespace game
