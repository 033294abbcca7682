/*
 * Calls `frame` back to back until it returns false, then `finish`.
 */
#include "engine/host/FrameLoop.h"

namespace eng {

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish) {
  while (frame()) {
  }
  finish();
}

bool FrameLoopWaitsForDisplay() { return false; }

}  // namespace eng
