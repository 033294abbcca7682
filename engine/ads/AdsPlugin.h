#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// The ads SDK plug-in of an ad network: banner views, interstitials, the one rewarded video object and
/// ad requests. Events reach the handlers set on each object, on the main thread, in the call through
/// which the plug-in learns of them. Plug-in objects report nothing once destroyed.
namespace eng::ads {

/// What a request asks the network for.
struct AdRequest {
  std::map<std::string, std::string> extras;
  std::vector<std::string> testDevices;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& AddExtra(const std::string& key, const std::string& value) {
    request_.extras[key] = value;
    return *this;
  }
  AdRequestBuilder& AddTestDevice(const std::string& deviceId) {
    request_.testDevices.push_back(deviceId);
    return *this;
  }
  [[nodiscard]] AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

enum class AdPosition { Top, Bottom };
/// The height a banner takes on the canvas: the 320 × 50 point banner across the 1080-unit
/// reference width. It spans the canvas's width at its top or bottom and takes every touch on it.
inline constexpr float kBannerCanvasHeight = 170;
/// The standard phone banner: 320 × 50 points.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {}; }
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// Stops every report; the view is gone from the screen.
  virtual void Destroy() = 0;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
};

/// The plug-in's single rewarded video object: one video at a time, loaded for a unit id.
class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  /// The video has been watched far enough to earn its reward.
  std::function<void()> OnAdRewarded;
  std::function<void()> OnAdClosed;
  /// Drops every handler (their owner is going away).
  void ClearHandlers() {
    OnAdLoaded = nullptr;
    OnAdFailedToLoad = nullptr;
    OnAdOpening = nullptr;
    OnAdRewarded = nullptr;
    OnAdClosed = nullptr;
  }
};

class AdsPlugin {
 public:
  virtual ~AdsPlugin() = default;
  virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  [[nodiscard]] virtual RewardBasedVideoAd& RewardedVideo() = 0;
};

/// The installed plug-in, null when the app carries none (then no ad is ever requested).
[[nodiscard]] AdsPlugin* Plugin();
void InstallPlugin(AdsPlugin* plugin);

}  // namespace eng::ads
