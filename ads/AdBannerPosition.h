#pragma once
#include <cstdint>

namespace game {
/// Where a banner sits on the screen.
enum class AdBannerPosition : int32_t { Top = 0, Bottom = 1 };
}  // namespace game
