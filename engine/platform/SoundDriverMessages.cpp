#include "engine/platform/SoundDriverMessages.h"

#include <alsa/asoundlib.h>

namespace eng {
namespace {
// ALSA prints a line to the console for every device it fails to open (nine on a machine without sound).
void Quiet(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void QuietSoundDriverMessages() { snd_lib_error_set_handler(Quiet); }

}  // namespace eng
