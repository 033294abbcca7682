/*
 * Implements the sandbox network's interstitial and rewarded video on one shared slot, and makes
 * its banners. A load waits on the scheduler, draws its fill from the network's generator and sets
 * the slot's loaded flag; a show spends that flag on a card, whose callbacks lead back through the
 * slot to the owner's handlers. So the order is load, report, show, and each further show needs a
 * new load. Slots keep a reference to the network, which must outlive the ads it makes.
 */
#include "engine/ads/SandboxAds.h"

#include <algorithm>

#include "engine/ads/SandboxBanner.h"
#include "engine/ads/SandboxCard.h"
#include "engine/ads/SandboxLoad.h"

namespace eng::ads {
namespace {

using sandbox::Card;
using sandbox::DismissCard;
using sandbox::kNoFill;
using sandbox::PendingLoad;
using sandbox::ShowInterstitialCard;
using sandbox::ShowVideoCard;

/// What the interstitial and the rewarded video share: a load that draws its fill, then one card at a
/// time on screen. The handlers are the owner's, read when each report is made.
class FullScreenSlot {
 public:
  explicit FullScreenSlot(SandboxAds& network) : network_(network) {}
  ~FullScreenSlot() { Dismiss(); }

  void Load(const std::function<void()>& onLoaded, const std::function<void(const std::string&)>& onFailed) {
    // Drops the earlier fill at once, so IsLoaded is false until the new load lands.
    loaded_ = false;
    // The handlers are captured by reference: they must be members living as long as this slot,
    // and one set after LoadAd is still called.
    load_.Start(network_, [this, &onLoaded, &onFailed](bool filled) {
      loaded_ = filled;
      if (filled) {
        if (onLoaded) onLoaded();
      } else if (onFailed) {
        onFailed(kNoFill);
      }
    });
  }
  [[nodiscard]] bool loaded() const { return loaded_; }
  [[nodiscard]] bool CanShow() const { return loaded_ && !card_; }
  /// Puts `card` on screen, which uses the load up; its close is reported through `onClosed`.
  void Open(Card* card, const std::function<void()>& onOpening, const std::function<void()>& onClosed) {
    // Without a main canvas there is no card, and the load stays ready for a later show.
    if (!card) return;
    loaded_ = false;
    card->onClosed = [this, &onClosed] {
      // Cleared before the report, so the owner's close handler already finds the slot free.
      card_ = nullptr;
      if (onClosed) onClosed();
    };
    card_ = card;
    if (onOpening) onOpening();
  }
  void Dismiss() {
    load_.Cancel();
    DismissCard(card_);
  }
  [[nodiscard]] SandboxAds& network() { return network_; }

 private:
  SandboxAds& network_;
  PendingLoad load_;
  bool loaded_ = false;
  Handle<Card> card_;
};

class Interstitial : public InterstitialAd {
 public:
  Interstitial(SandboxAds& network, std::string unitId) : slot_(network), unitId_(std::move(unitId)) {}
  ~Interstitial() override { Destroy(); }

  void LoadAd(const AdRequest&) override { slot_.Load(OnAdLoaded, OnAdFailedToLoad); }
  bool IsLoaded() const override { return slot_.loaded(); }
  void Show() override {
    if (slot_.CanShow()) slot_.Open(ShowInterstitialCard(unitId_), OnAdOpening, OnAdClosed);
  }
  void Destroy() override {
    slot_.Dismiss();
    OnAdLoaded = nullptr;
    OnAdFailedToLoad = nullptr;
    OnAdOpening = nullptr;
    OnAdClosed = nullptr;
  }

 private:
  FullScreenSlot slot_;
  std::string unitId_;
};

}  // namespace

class SandboxAds::Video : public RewardBasedVideoAd {
 public:
  explicit Video(SandboxAds& network) : slot_(network) {}
  ~Video() override {
    slot_.Dismiss();
    ClearHandlers();
  }

  void LoadAd(const AdRequest&, const std::string& unitId) override {
    unitId_ = unitId;
    slot_.Load(OnAdLoaded, OnAdFailedToLoad);
  }
  bool IsLoaded() const override { return slot_.loaded(); }
  void Show() override {
    if (!slot_.CanShow()) return;
    Card* card = ShowVideoCard(unitId_, slot_.network().settings().videoSeconds);
    // Setting this also starts the count, since Card::Update ticks only while onRewarded is set.
    if (card) card->onRewarded = [this] {
      if (OnAdRewarded) OnAdRewarded();
    };
    slot_.Open(card, OnAdOpening, OnAdClosed);
  }

 private:
  FullScreenSlot slot_;
  std::string unitId_;
};

SandboxAds::SandboxAds(SandboxSettings settings)
    : settings_(settings), fills_(settings.seed), video_(std::make_unique<Video>(*this)) {
  settings_.fillPercent = std::clamp(settings_.fillPercent, 0, 100);
  // Written as negations so that NaN also falls back: it fails both comparisons.
  if (!(settings_.loadSeconds >= 0)) settings_.loadSeconds = 0;
  if (!(settings_.videoSeconds > 0)) settings_.videoSeconds = 1;
}

SandboxAds::~SandboxAds() = default;

// The remainder is 0 to 99, so 90 fills on 0 to 89, 0 never fills and 100 always does.
bool SandboxAds::DrawFill() { return static_cast<int>(fills_() % 100) < settings_.fillPercent; }

std::unique_ptr<BannerView> SandboxAds::CreateBannerView(const std::string& unitId, AdSize, AdPosition position) {
  return sandbox::MakeBanner(*this, unitId, position);
}

std::unique_ptr<InterstitialAd> SandboxAds::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<Interstitial>(*this, unitId);
}

RewardBasedVideoAd& SandboxAds::RewardedVideo() { return *video_; }

}  // namespace eng::ads
