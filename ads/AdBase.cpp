/*
 * Carries what an ad adapter needs around its network calls: settings, the start of the first
 * requests, retries and event reporting. Init copies the switches, priorities and unit ids out of
 * AdConfig once, then OnInit calls the request methods that a derived adapter overrides. AdConfig
 * must therefore be ready before Init, as later changes there are not picked up. Failed loads come
 * back through DelayRetry, whose pending timers are kept in retries_.
 */
#include "ads/AdBase.h"

#include <algorithm>
#include <sstream>

#include "ads/AdConfig.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

namespace game {
namespace {

// Limits a remote priority to 0..kMaxPriority and logs a change: 5000 becomes 1000, -5 becomes 0,
// which keeps that kind of ad from being requested.
int32_t BoundedPriority(const std::string& name, const std::string& key, int32_t value) {
  const int32_t bounded = std::clamp(value, 0, AdBase::kMaxPriority);
  if (bounded != value)
    eng::Log::Warning("AdSdk " + name + " priority " + key + " = " + std::to_string(value) + " taken as " +
                      std::to_string(bounded));
  return bounded;
}

}  // namespace

AdBase::~AdBase() {
  // A waiting retry captures this adapter, so it must not fire after the adapter is gone.
  for (eng::TimerId id : retries_) eng::Scheduler().Cancel(id);
}

void AdBase::ChangeParent(eng::GameObject* go) { goParent = go; }

void AdBase::Init(eng::GameObject* go, bool gdprState, Callback<AdBase*, AdEvent> callback) {
  AdConfig* config = AdConfig::Instance();
  showBanner = config->showBanner();
  showInterstitial = config->showInterstitial();
  showRewardedVideo = config->showRewardedVideo();
  bannerPosition = config->bannerPosition();
  gdprAgreeState = gdprState;
  eventCallback = std::move(callback);
  // Has to precede OnInit: a delay of 0 would stay 0 when doubled, and failed loads would be
  // retried without a pause.
  bannerRetry = interstitialRetry = rewardVideoRetry = minRetryInterval;
  bannerLoaded = false;
  goParent = go;
  GetPriority();
  GetAdIds();
  OnInit();
}

void AdBase::GetPriority() {
  AdConfig* config = AdConfig::Instance();
  const std::string name = ToString();
  const AdOpts banner = config->GetOpts("banner_opts");
  const AdOpts interstitial = config->GetOpts("interstitial_opts");
  const AdOpts video = config->GetOpts("video_opts");
  // Keys are the adapter's name plus a suffix: for "admob", banner_opts "admob_b=10" gives
  // priority 10. A missing key gives 0.
  priorityBanner = BoundedPriority(name, name + "_b", AdConfig::GetOptAsInt(&banner, name + "_b", 0));
  priorityInterstitial = BoundedPriority(name, name + "_i", AdConfig::GetOptAsInt(&interstitial, name + "_i", 0));
  priorityVideo = BoundedPriority(name, name + "_v", AdConfig::GetOptAsInt(&video, name + "_v", 0));
  eng::Log::Info("AdSdk GetPriority " + name + " priorityBanner = " + std::to_string(priorityBanner) +
                 ", priorityInterstitial = " + std::to_string(priorityInterstitial) +
                 ", priorityVideo = " + std::to_string(priorityVideo));
}

void AdBase::GetAdIds() {
  const std::string name = ToString();
  const AdOpts ids = AdConfig::Instance()->GetOpts(name + "_ids");
  // Without an id entry the ids keep their values, empty on a first Init, and AdAdmob's request
  // methods return at once on an empty id.
  if (ids.empty()) {
    eng::Log::Info("AdSdk " + name + ", get ad ids failed.");
    return;
  }
  idBanner = AdConfig::GetOptAsString(&ids, name + "_b", "");
  idInterstitail = AdConfig::GetOptAsString(&ids, name + "_i", "");
  idVideo = AdConfig::GetOptAsString(&ids, name + "_v", "");
  appKey = AdConfig::GetOptAsString(&ids, "app_key", "");
}

void AdBase::OnInit() {
  eng::Log::Info("AdSdk Init " + ToString() + ", appKey: " + appKey + ", idInterstitail: " + idInterstitail +
                 ", priorityInterstitial = " + std::to_string(priorityInterstitial) + ", idVideo: " + idVideo +
                 ", priorityVideo = " + std::to_string(priorityVideo));
  if (showBanner && priorityBanner >= 1) RequestBanner();
  if (showInterstitial && priorityInterstitial >= 1) RequestInterstitial();
  if (showRewardedVideo && priorityVideo >= 1) RequestVideo();
}

void AdBase::DelayRetry(float& delayInterval, std::function<void()> callback) {
  // The timer's id is known only after CallAfter returns, yet the callback needs it to leave
  // retries_; the shared cell lets it read the id when it fires.
  auto id = std::make_shared<eng::TimerId>(0);
  *id = eng::Scheduler().CallAfter(delayInterval, [this, id, callback = std::move(callback)] {
    retries_.erase(*id);
    callback();
  });
  retries_.insert(*id);
  // Takes effect from the next failure. From 5 seconds the waits run 5, 10, 20, 40, then 60, as 80
  // is cut to maxRetryInterval.
  delayInterval *= 2;
  if (delayInterval >= maxRetryInterval) delayInterval = maxRetryInterval;
}

void AdBase::SafeCallback(AdEvent adEvent) {
  if (eventCallback) eventCallback(this, adEvent);
}

void AdBase::DebugLog(const std::string& text) const {
  if (debugLog) eng::Log::Info("[AdBase " + ToString() + "] " + text);
}

std::string AdBase::SecondsSince(std::chrono::steady_clock::time_point since) {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  std::ostringstream out;
  out << seconds;
  return out.str();
}

}  // namespace game
