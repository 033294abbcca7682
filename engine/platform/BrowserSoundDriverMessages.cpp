#include "engine/platform/SoundDriverMessages.h"

namespace eng {

// The browser's sound says nothing on its own.
void QuietSoundDriverMessages() {}

}  // namespace eng
