#pragma once

namespace eng {

/// Stops the system's sound driver from printing its own lines for every device it fails to open;
/// the one line the game logs says it better.
void QuietSoundDriverMessages();

}  // namespace eng
