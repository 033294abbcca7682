/*
 * Loads, shows and reloads one network's banner, interstitial and rewarded video through the ads
 * plug-in. A request method makes or reuses an ad object, hangs handlers on it that capture this
 * adapter, then calls LoadAd. From there the handlers drive the flow: a load resets the retry
 * delay, a failure queues another LoadAd through DelayRetry, and events reach the facade through
 * SafeCallback. AdBase::Init must have set the unit ids, retry delays and callback before a
 * request is made.
 */
#include "ads/AdAdmob.h"

#include "engine/platform/RuntimePlatform.h"
#include "engine/services/Log.h"

namespace game {

using eng::ads::Plugin;

// The ad handlers capture this adapter, so none may stay behind. The banner and interstitial are
// owned and destroyed; the rewarded video belongs to the plug-in, so only its handlers are taken
// off.
AdAdmob::~AdAdmob() {
  if (bannerView) bannerView->Destroy();
  if (interstitial) interstitial->Destroy();
  if (rewardBasedVideo) rewardBasedVideo->ClearHandlers();
}

eng::ads::AdRequest AdAdmob::CreateAdRequest() const {
  eng::ads::AdRequestBuilder builder;
  // AdMob reads npa = 1 as a request for non-personalised ads; it is added when Init was given a
  // false gdprState.
  if (!gdprAgreeState) builder.AddExtra("npa", "1");
  if (!testDeviceId.empty()) builder.AddTestDevice(testDeviceId);
  return builder.Build();
}

// After a full-screen ad closes a phone loads the next one: Android reloads the same object, iOS makes a
// new one. The desktop's sandbox network reloads like Android, so that a run can show more than one.
void AdAdmob::ReloadAfterClose(void (AdAdmob::*request)(), const std::function<void()>& reloadSame) {
  if (eng::kRuntimePlatform == eng::RuntimePlatform::IPhonePlayer)
    (this->*request)();
  else
    reloadSame();
}

// ---- Banner ----------------------------------------------------------------------------------

void AdAdmob::RequestBanner() {
  if (idBanner.empty()) return;
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
    // The flag described the destroyed view; left true, IsBannerLoaded would offer a new banner
    // with nothing loaded yet.
    bannerLoaded = false;
  }
  eng::ads::AdsPlugin* plugin = Plugin();
  if (!plugin) return;
  const auto position =
      bannerPosition == AdBannerPosition::Top ? eng::ads::AdPosition::Top : eng::ads::AdPosition::Bottom;
  bannerView = plugin->CreateBannerView(idBanner, eng::ads::AdSize::Banner(), position);
  bannerRequested = Clock::now();
  // Handlers go on before LoadAd, so that no event of the load is missed.
  bannerView->OnAdLoaded = [this] {
    bannerLoaded = true;
    bannerRetry = minRetryInterval;
    DebugLog(" OnAdLoaded request banner sec: " + SecondsSince(bannerRequested));
    // A loaded banner appears by itself, so it is hidden until the facade, told by banner_loaded,
    // decides to show it.
    HideBanner();
    SafeCallback(AdEvent::banner_loaded);
  };
  bannerView->OnAdFailedToLoad = [this](const std::string& message) {
    DebugLog(" RequestBanner OnAdFailedToLoad error: " + message);
    bannerLoaded = false;
    // The view is looked up again when the timer fires, since RequestBanner may have replaced or
    // dropped it during the wait.
    DelayRetry(bannerRetry, [this] {
      if (bannerView) bannerView->LoadAd(CreateAdRequest());
    });
    SafeCallback(AdEvent::banner_failed);
  };
  bannerView->LoadAd(CreateAdRequest());
}

void AdAdmob::ShowBanner() {
  if (IsBannerLoaded() && bannerView) bannerView->Show();
}

void AdAdmob::HideBanner() {
  if (bannerView) bannerView->Hide();
}

// ---- Interstitial ----------------------------------------------------------------------------

void AdAdmob::RequestInterstitial() {
  if (idInterstitail.empty()) return;
  if (interstitial) {
    interstitial->Destroy();
    interstitial.reset();
  }
  eng::ads::AdsPlugin* plugin = Plugin();
  if (!plugin) return;
  interstitial = plugin->CreateInterstitial(idInterstitail);
  // Stamped per request, not per LoadAd, so after a failed load the logged time includes the retry
  // waits.
  interstitialRequested = Clock::now();
  interstitial->OnAdLoaded = [this] {
    DebugLog("AdSdk Admob interstitial OnAdLoaded");
    interstitialRetry = minRetryInterval;
    DebugLog("request interstitial sec: " + SecondsSince(interstitialRequested));
    SafeCallback(AdEvent::interstitial_loaded);
  };
  interstitial->OnAdFailedToLoad = [this](const std::string& message) {
    DebugLog("AdSdk Admob interstitial OnAdFailedToLoad error: " + message);
    DelayRetry(interstitialRetry, [this] {
      if (interstitial) interstitial->LoadAd(CreateAdRequest());
    });
    SafeCallback(AdEvent::interstitial_failed);
  };
  interstitial->OnAdOpening = [this] {
    DebugLog("AdSdk Admob interstitial OnAdOpening");
    SafeCallback(AdEvent::interstitial_opened);
  };
  interstitial->OnAdClosed = [this] {
    DebugLog("AdSdk Admob interstitial OnAdClosed");
    ReloadAfterClose(&AdAdmob::RequestInterstitial, [this] {
      if (interstitial) interstitial->LoadAd(CreateAdRequest());
    });
    SafeCallback(AdEvent::interstitial_closed);
  };
  interstitial->LoadAd(CreateAdRequest());
}

bool AdAdmob::IsInterstitialLoaded() { return interstitial && interstitial->IsLoaded(); }

void AdAdmob::ShowInterstitial() {
  if (IsInterstitialLoaded()) interstitial->Show();
}

// ---- Rewarded video --------------------------------------------------------------------------

void AdAdmob::RequestVideo() {
  if (idVideo.empty()) return;
  // The plug-in has one rewarded video object, so handlers are attached on the first request only;
  // later requests just load into it again.
  if (!rewardBasedVideo) {
    eng::ads::AdsPlugin* plugin = Plugin();
    if (!plugin) return;
    rewardBasedVideo = &plugin->RewardedVideo();
    AttachVideoHandlers();
  }
  videoRequested = Clock::now();
  rewardBasedVideo->LoadAd(CreateAdRequest(), idVideo);
}

void AdAdmob::AttachVideoHandlers() {
  rewardBasedVideo->OnAdLoaded = [this] {
    eng::Log::Info("AdSdk Admob rewardvideo OnAdLoaded");
    rewardVideoRetry = minRetryInterval;
    DebugLog("request video sec: " + SecondsSince(videoRequested));
    SafeCallback(AdEvent::rewardvideo_loaded);
  };
  rewardBasedVideo->OnAdFailedToLoad = [this](const std::string& message) {
    eng::Log::Info("AdSdk Admob rewardvideo OnAdFailedToLoad error: " + message);
    // Needs no null check: the pointer is never cleared once set, and ~AdBase cancels a waiting
    // retry.
    DelayRetry(rewardVideoRetry, [this] { rewardBasedVideo->LoadAd(CreateAdRequest(), idVideo); });
    SafeCallback(AdEvent::rewardvideo_failed);
  };
  rewardBasedVideo->OnAdOpening = [this] {
    getReward = false;
    DebugLog("AdSdk Admob rewardvideo OnAdOpening");
  };
  rewardBasedVideo->OnAdRewarded = [this] {
    DebugLog("AdSdk Admob rewardvideo OnAdRewarded");
    getReward = true;
  };
  rewardBasedVideo->OnAdClosed = [this] {
    DebugLog("AdSdk Admob rewardvideo OnAdClosed");
    // The reward is held back until the ad closes, so the game pays out with the ad gone. Closing
    // early leaves getReward false, and no event is sent.
    if (getReward) {
      SafeCallback(AdEvent::rewardvideo_finished);
      getReward = false;
    }
    ReloadAfterClose(&AdAdmob::RequestVideo, [this] { rewardBasedVideo->LoadAd(CreateAdRequest(), idVideo); });
  };
}

bool AdAdmob::IsVideoLoaded() { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void AdAdmob::ShowRewardedVideo() {
  if (IsVideoLoaded()) rewardBasedVideo->Show();
}

}  // namespace game
