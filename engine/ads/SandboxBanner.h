#pragma once
#include <memory>
#include <string>

#include "engine/ads/SandboxAds.h"

namespace eng::ads::sandbox {

/// A banner of the sandbox network: a strip across the top or bottom of the main canvas, built on its
/// first show after a filled load.
[[nodiscard]] std::unique_ptr<BannerView> MakeBanner(SandboxAds& network, std::string unitId, AdPosition position);

}  // namespace eng::ads::sandbox
