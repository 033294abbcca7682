#pragma once
#include "engine/platform/Input.h"

/// How a bot treats a full-screen ad: as a player who does not want it, it presses the back key
/// once for each ad and waits until the ad is gone (a rewarded card closed early pays nothing).
/// Shared by the bots.
namespace game {

class AdCloser {
 public:
  /// True while an ad holds the game: the bot does nothing else this frame.
  [[nodiscard]] bool Hold(eng::InputState& input);

 private:
  bool backPressed_ = false;
};

}  // namespace game
