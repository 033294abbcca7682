/*
 * Injects one back press per ad, re-armed only by a call that finds none showing.
 */
#include "bots/AdCloser.h"

#include "engine/ads/SandboxAds.h"

namespace game {

bool AdCloser::Hold(eng::InputState& input) {
  if (!eng::ads::FullScreenAdShowing()) {
    backPressed_ = false;
    return false;
  }
  if (!backPressed_) input.InjectBack();
  backPressed_ = true;
  return true;
}

}  // namespace game
