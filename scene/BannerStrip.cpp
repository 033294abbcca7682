/*
 * Turns the banner slot the ad SDK reports into the strip the play layout keeps free.
 */
#include "scene/BannerStrip.h"

#include "ads/AdSdk.h"
#include "engine/ads/AdsPlugin.h"

namespace game {

play_layout::Reserve BannerReserve(const AdSdk* ads) {
  const std::optional<AdBannerPosition> slot = ads ? ads->BannerSlot() : std::nullopt;
  if (!slot) return {};
  // The second value is the top strip, the first the bottom one.
  if (*slot == AdBannerPosition::Top) return {0, eng::ads::kBannerCanvasHeight};
  return {eng::ads::kBannerCanvasHeight, 0};
}

}  // namespace game
