#include <emscripten.h>

#include <memory>

#include "engine/host/FrameLoop.h"

namespace eng {
namespace {

struct Loop {
  std::function<bool()> frame;
  std::function<void()> finish;
  int frames = 0;
};
Loop gLoop;  // kept for the page's whole life: the loop outlives the call that starts it

void RunOneFrame(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  ++loop->frames;
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  loop->finish();
  // The page decides what a finished run shows (there is no window to close).
  EM_ASM({
    if (Module.onRunFinished) Module.onRunFinished();
  });
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish) {
  gLoop.frame = std::move(frame);
  gLoop.finish = std::move(finish);
  // 0 frames a second: one frame per animation frame of the page. The last argument leaves this
  // function at once (its stack is kept), as an endless loop would never return.
  emscripten_set_main_loop_arg(RunOneFrame, &gLoop, 0, 1);
}

bool FrameLoopWaitsForDisplay() { return true; }

}  // namespace eng

// The frames run so far, for the page's tests and benchmark.
extern "C" EMSCRIPTEN_KEEPALIVE int brickvolley_frames() { return eng::gLoop.frames; }
