#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "ads/AdBase.h"
#include "engine/ads/AdsPlugin.h"

/// The adapter of the AdMob network, over the installed ads SDK plug-in (no plug-in: nothing is
/// requested). Owns its banner view and interstitial; shares the plug-in's one rewarded video object.
namespace game {

class AdAdmob : public AdBase {
 public:
  ~AdAdmob() override;

  [[nodiscard]] std::string ToString() const override { return "admob"; }
  void AddTestDevice(const std::string& deviceId) override { testDeviceId = deviceId; }
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial() override;
  void ShowRewardedVideo() override;
  [[nodiscard]] bool IsBannerLoaded() override { return bannerLoaded; }
  [[nodiscard]] bool IsInterstitialLoaded() override;
  [[nodiscard]] bool IsVideoLoaded() override;

 protected:
  void RequestBanner() override;
  void RequestInterstitial() override;
  void RequestVideo() override;

 private:
  [[nodiscard]] eng::ads::AdRequest CreateAdRequest() const;
  void AttachVideoHandlers();
  void ReloadAfterClose(void (AdAdmob::*request)(), const std::function<void()>& reloadSame);

  std::unique_ptr<eng::ads::BannerView> bannerView;
  std::unique_ptr<eng::ads::InterstitialAd> interstitial;
  eng::ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;
  bool getReward = false;
  std::string testDeviceId;

  using Clock = std::chrono::steady_clock;
  Clock::time_point bannerRequested, interstitialRequested, videoRequested;
};

}  // namespace game
