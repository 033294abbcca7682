#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "ads/AdBannerPosition.h"
#include "base/Callback.h"
#include "engine/core/Object.h"
#include "engine/services/TimedScheduler.h"

namespace eng {
class GameObject;
}

/// One ad network behind the operations the ad facade drives: request, load state, show and hide, for
/// banners, interstitials and rewarded videos. Reads its unit ids and priorities from the ad options,
/// retries failed loads with a doubling delay on the timed-call scheduler and reports every event through
/// one callback. This base talks to no network. Owned by the ad facade for the whole run.
namespace game {

class AdBase {
 public:
  enum class AdEvent : int32_t {
    banner_loaded = 0,
    banner_failed = 1,
    interstitial_loaded = 2,
    interstitial_failed = 3,
    interstitial_opened = 4,
    interstitial_closed = 5,
    rewardvideo_loaded = 6,
    rewardvideo_failed = 7,
    rewardvideo_opened = 8,
    rewardvideo_finished = 9,
    rewardvideo_closed = 10,
  };

  Callback<AdBase*, AdEvent> eventCallback;
  int32_t priorityBanner = 0;
  int32_t priorityInterstitial = 0;
  int32_t priorityVideo = 0;
  /// Priorities above this are taken as this, so one remote typo cannot swamp the weighted draws.
  static constexpr int32_t kMaxPriority = 1000;

  virtual ~AdBase();

  [[nodiscard]] virtual std::string ToString() const { return "adbase"; }
  virtual void ChangeParent(eng::GameObject* go);
  virtual void Init(eng::GameObject* go, bool gdprState, Callback<AdBase*, AdEvent> callback);
  virtual void AddTestDevice(const std::string& deviceId) {}
  virtual void SplashScreen() {}
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void ShowInterstitial() {}
  virtual void ShowRewardedVideo() {}
  [[nodiscard]] virtual bool IsBannerLoaded() { return false; }
  [[nodiscard]] virtual bool IsInterstitialLoaded() { return false; }
  [[nodiscard]] virtual bool IsVideoLoaded() { return false; }
  virtual void OnPause(bool isPaused) {}
  virtual void SetSound(bool isOn) {}

 protected:
  virtual void OnInit();
  /// Calls `callback` after `delayInterval` seconds of the scheduler's clock, then doubles the delay up
  /// to maxRetryInterval.
  virtual void DelayRetry(float& delayInterval, std::function<void()> callback);
  virtual void RequestBanner() {}
  virtual void RequestInterstitial() {}
  virtual void RequestVideo() {}

  void SafeCallback(AdEvent adEvent);
  void DebugLog(const std::string& text) const;
  void GetPriority();
  void GetAdIds();
  /// Seconds since `since`, for the load-time log lines.
  [[nodiscard]] static std::string SecondsSince(std::chrono::steady_clock::time_point since);

  bool showBanner = false;
  bool showInterstitial = false;
  bool showRewardedVideo = false;
  AdBannerPosition bannerPosition = AdBannerPosition::Bottom;
  eng::Handle<eng::GameObject> goParent;
  std::string appKey;
  std::string idBanner;
  std::string idInterstitail;
  std::string idVideo;
  bool bannerLoaded = false;
  float maxRetryInterval = 60;
  float minRetryInterval = 5;
  float bannerRetry = 0;
  float interstitialRetry = 0;
  float rewardVideoRetry = 0;
  bool gdprAgreeState = true;
  bool debugLog = true;

 private:
  std::set<eng::TimerId> retries_;
};

}  // namespace game
