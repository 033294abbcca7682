#pragma once
#include "scene/PlayLayout.h"

namespace game {

/// The strip the ad banner may take right now (see AdSdk::BannerSlot), for the play layout.
[[nodiscard]] play_layout::Reserve BannerReserve();

}  // namespace game
