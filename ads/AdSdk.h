#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdBase.h"
#include "base/Callback.h"
#include "base/Singleton.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

/// The one ad facade: once the ad options are ready it makes one adapter per switched-on network, keeps
/// at most one banner on screen (the loaded one of highest priority), paces interstitials, draws the
/// adapter of an interstitial or rewarded video by priority weights, and hands a watched video to the
/// caller's callback or, without one, to the broadcast MESSAGE_REWARDED_VIDEO_COMPLETE. Hides the banner
/// while the app is in the background. One instance for the whole run.
namespace game {

class AdSdk : public Singleton<AdSdk> {
 public:
  static constexpr const char* MESSAGE_REWARDED_VIDEO_COMPLETE = "MESSAGE_REWARDED_VIDEO_COMPLETE";

  ~AdSdk() override;
  void Awake() override;

  /// Takes the canvas object the adapters belong under; the first call starts the ads.
  void Init(eng::GameObject* go);
  void ShowBanner();
  void HideBanner();
  /// Shows an interstitial when `times` is a multiple of the configured interval.
  void ShowSmartInterstitial(int32_t times);
  void ShowInterstitial();
  /// With no video to show the callback is dropped and never called.
  void ShowRewardedVideo(Callback<> videoFinishCallback);
  [[nodiscard]] bool IsVideoReady();
  /// Moves the app to the background (phones only; nothing on the desktop).
  void SentToBack();
  void DebugFunction();

  [[nodiscard]] bool WantsBanner() const { return showBanner; }
  /// Where a banner may stand now, loaded or not: set while the options are read with ads open and
  /// banners on and a network to show them, the rating rule is met and the game wants a banner; none otherwise.
  /// Screens keep that strip free.
  [[nodiscard]] std::optional<AdBannerPosition> BannerSlot() const;
  [[nodiscard]] const std::vector<std::unique_ptr<AdBase>>& adapters() const { return adList; }
  [[nodiscard]] const AdBase* CurrentBanner() const { return AdapterAt(currentBanner); }

 private:
  eng::Task DelayInitAdConf();
  eng::Task DoInitAds();
  void OnAdEvent(AdBase* ad, AdBase::AdEvent adEvent);
  eng::Task FireEvent(AdBase::AdEvent adEvent);
  void DoShowBanner();
  void DoHideBanner();
  eng::Task DelayShowInterstitial(std::ptrdiff_t adapter);
  void OnPause(bool paused);
  void Redirect();
  [[nodiscard]] bool AdIsOpen() const;
  [[nodiscard]] bool Rated() const;

  /// An adapter is kept across frames by its place in adList (which only grows), read back through
  /// AdapterAt: a place outside the list reads as none.
  static constexpr std::ptrdiff_t kNoAdapter = -1;
  [[nodiscard]] AdBase* AdapterAt(std::ptrdiff_t place) const;
  [[nodiscard]] std::ptrdiff_t PlaceOf(const AdBase* ad) const;

  std::vector<std::unique_ptr<AdBase>> adList;
  std::ptrdiff_t currentBanner = kNoAdapter;
  eng::Handle<eng::GameObject> canvasGo;
  bool isAdInited = false;
  bool showBanner = true;
  Callback<> rewardedVideoFinishCallback;
  std::uint64_t pauseListener = 0;
};

}  // namespace game
