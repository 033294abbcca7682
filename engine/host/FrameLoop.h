#pragma once
#include <functional>

namespace eng {

/// Calls `frame` until it returns false, then `finish` once. On the desktop this is a plain loop that
/// returns after `finish`. In the browser each call is one animation frame of the page: the loop is
/// handed to the browser and this function never returns; the caller's stack stays in place (it is
/// left, not unwound), so what the two functions refer to there stays valid.
void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish);

/// True where the loop above waits for the display by itself (the browser's animation frames): the
/// host must then never sleep to pace its frames.
[[nodiscard]] bool FrameLoopWaitsForDisplay();

}  // namespace eng
