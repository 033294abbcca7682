/*
 * Spells the banner out as one literal, apart from the header's constants.
 */
#include "engine/core/Version.h"

namespace eng {
const char* EngineBanner() { return "brickvolley-engine 1"; }
}  // namespace eng
