#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/ads/AdsPlugin.h"
#include "engine/core/Math.h"

/// A sandbox ad network of our own, so that ads can be seen working without a real network: every load
/// takes `loadSeconds` of the timed-call scheduler's clock and fills at `fillPercent`; its ads are drawn
/// by the engine above everything on the main canvas. A banner is a strip at the top or bottom; an
/// interstitial is a full-screen card with a close button; a rewarded video is a full-screen card that
/// counts down `videoSeconds` of real time and earns its reward only when the count reaches zero. While a
/// card is up the game under it is paused (time scale 0) and reads no input.
namespace eng::ads {

struct SandboxSettings {
  static constexpr int kDefaultFillPercent = 90;
  int fillPercent = kDefaultFillPercent;  // clamped to 0..100
  double loadSeconds = 1.5;
  double videoSeconds = 5;
  std::uint32_t seed = 1;  // the fill draws have their own generator: ads leave the game's draws alone
};

class SandboxAds : public AdsPlugin {
 public:
  explicit SandboxAds(SandboxSettings settings = {});
  ~SandboxAds() override;

  std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                               AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  RewardBasedVideoAd& RewardedVideo() override;

  [[nodiscard]] const SandboxSettings& settings() const { return settings_; }
  /// One fill draw: whether a load succeeds.
  [[nodiscard]] bool DrawFill();

 private:
  class Video;
  SandboxSettings settings_;
  std::mt19937 fills_;
  std::unique_ptr<Video> video_;
};

/// Names of the sandbox's scene objects (tests and the bot find the cards by them).
inline constexpr const char* kSandboxBannerName = "SandboxBanner";
inline constexpr const char* kSandboxCardName = "SandboxAdCard";
inline constexpr const char* kSandboxCloseName = "Close";

/// Whether a full-screen sandbox ad (an interstitial or a rewarded card) is up on the main canvas.
[[nodiscard]] bool FullScreenAdShowing();
/// Whether the top-most touch target at a screen point (pixels, y up) is an ad's (a banner or a card):
/// a touch that begins there is the ad's, not the game's.
[[nodiscard]] bool AdUnder(Vec2 screen);

}  // namespace eng::ads
