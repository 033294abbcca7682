#pragma once
#include <string>

#include "engine/core/Object.h"
#include "ui/Callback.h"
#include "ui/Singleton.h"

/// The one ad facade: banners, paced interstitials and rewarded videos. This build carries no
/// ad network, so it behaves as with ads switched off: every request logs that ads are closed
/// and does nothing, and no rewarded video is ever ready. One instance for the whole run.
namespace game {

class AdSdk : public Singleton<AdSdk> {
 public:
  static constexpr const char* MESSAGE_REWARDED_VIDEO_COMPLETE = "MESSAGE_REWARDED_VIDEO_COMPLETE";

  /// Takes the canvas object the ad views would hang under; the first call starts the ads.
  void Init(eng::GameObject* go);
  void ShowBanner();
  void HideBanner();
  void ShowSmartInterstitial(int32_t times);
  void ShowInterstitial();
  /// With no video to show the callback is dropped and never called.
  void ShowRewardedVideo(Callback<> videoFinishCallback);
  [[nodiscard]] bool IsVideoReady();
  /// Moves the app to the background (phones only; nothing on the desktop).
  void SentToBack();
  void DebugFunction();

  [[nodiscard]] bool WantsBanner() const { return showBanner; }

 private:
  void DoShowBanner();
  /// Ads are never switched on in this build.
  [[nodiscard]] bool AdIsOpen() const;

  eng::Handle<eng::GameObject> canvasGo;
  bool isAdInited = false;
  bool showBanner = true;
};

}  // namespace game
