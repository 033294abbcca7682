#pragma once
#include <cstdint>

/// Clocks of one scene. Game time follows the time scale (2 while a volley is sped up);
/// real time does not. Physics runs at a fixed step of game time.
namespace eng {

struct Time {
  static constexpr float kFixedDeltaSeconds = 0.02f;  // 50 physics steps per second of game time
  static constexpr float kMaxFrameSeconds = 0.1f;      // longer frames are cut (no spiral of steps)

  float deltaTime = 0;          // game seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  double time = 0;              // game seconds since start
  double realTime = 0;          // real seconds since start
  float timeScale = 1;
  uint64_t frameCount = 0;
  uint64_t fixedStepCount = 0;
  double fixedAccumulator = 0;
};

/// The current scene's clocks.
[[nodiscard]] Time& GameTime();

}  // namespace eng
