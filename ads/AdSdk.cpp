#include "ads/AdSdk.h"

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

namespace game {

namespace {
constexpr const char* kAdsClosedLine = "AdSdk AdIsOpen = false";
}

bool AdSdk::AdIsOpen() const { return false; }

void AdSdk::Init(eng::GameObject* go) {
  canvasGo = go;
  if (isAdInited) {
    eng::Log::Info("AdSdk Already init ads!");
    return;
  }
  isAdInited = true;
  if (!AdIsOpen()) eng::Log::Info(kAdsClosedLine);
}

void AdSdk::ShowBanner() {
  showBanner = true;
  DoShowBanner();
}

void AdSdk::HideBanner() { showBanner = false; }

void AdSdk::DoShowBanner() {
  if (!AdIsOpen()) eng::Log::Info(kAdsClosedLine);
}

void AdSdk::ShowSmartInterstitial(int32_t times) {
  if (!AdIsOpen()) eng::Log::Info(kAdsClosedLine);
}

void AdSdk::ShowInterstitial() {
  if (!AdIsOpen()) eng::Log::Info(kAdsClosedLine);
}

void AdSdk::ShowRewardedVideo(Callback<> videoFinishCallback) {
  if (!AdIsOpen()) eng::Log::Info(kAdsClosedLine);
}

bool AdSdk::IsVideoReady() {
  if (!AdIsOpen()) eng::Log::Info(kAdsClosedLine);
  return false;
}

void AdSdk::SentToBack() {}

void AdSdk::DebugFunction() {}

}  // namespace game
