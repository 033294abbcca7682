#pragma once
#include <SDL.h>

namespace eng {

/// Real (wall-clock) seconds from SDL's high-resolution counter; unaffected by the game's time scale.
[[nodiscard]] inline double RealSeconds() {
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

/// Paces a windowed frame loop to a target rate by sleeping; with pacing off it never waits.
class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond = 60, bool pace = true)
      : frameSeconds_(framesPerSecond > 0 ? 1.0 / framesPerSecond : 0), pace_(pace), last_(RealSeconds()) {}

  void SetTarget(double framesPerSecond) { frameSeconds_ = framesPerSecond > 0 ? 1.0 / framesPerSecond : 0; }
  void SetPacing(bool pace) { pace_ = pace; }

  /// Waits out the rest of the frame (when pacing) and returns the real seconds since the last call.
  double EndFrame() {
    double now = RealSeconds();
    if (pace_ && frameSeconds_ > 0) {
      const double wakeAt = last_ + frameSeconds_;
      // Sleep most of the wait (the OS oversleeps a little), spin the last millisecond.
      if (wakeAt - now > 0.002) SDL_Delay(static_cast<Uint32>((wakeAt - now - 0.001) * 1000));
      while ((now = RealSeconds()) < wakeAt) {
      }
    }
    const double elapsed = now - last_;
    last_ = now;
    return elapsed;
  }

 private:
  double frameSeconds_;
  bool pace_;
  double last_;
};

}  // namespace eng
