#pragma once
#include "scene/PlayLayout.h"

namespace game {

class AdSdk;

/// The strip `ads`' banner may take right now (see AdSdk::BannerSlot), for the play layout; none without ads.
[[nodiscard]] play_layout::Reserve BannerReserve(const AdSdk* ads);

}  // namespace game
