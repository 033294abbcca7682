/*
 * Chooses which ad network shows what, and when. Init starts a coroutine that waits for AdConfig,
 * handles the forced redirect and fills adList with adapters. The show calls check the remote
 * switches, then pick a loaded adapter: the highest priority for a banner, a weighted draw for
 * interstitials and videos. Adapter events come back through OnAdEvent and are handled a frame
 * later in FireEvent, which refreshes the banner or reports a finished video. showBanner holds
 * what the game wants and currentBanner what is on screen, so the banner can be hidden for a pause
 * and brought back.
 */
#include "ads/AdSdk.h"

#include "ads/AdAdmob.h"
#include "ads/AdConfig.h"
#include "ads/WeightedPick.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppPause.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/RuntimePlatform.h"
#include "engine/services/EventBroadcaster.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "services/GameRate.h"
#include "services/LinkOpener.h"
#include "services/Utils.h"

namespace game {

namespace {

constexpr const char* kAdsClosedLine = "AdSdk AdIsOpen = false";
constexpr double kConfigPollSeconds = 0.1;

const char* State(bool loaded) { return loaded ? "True" : "False"; }

/// The remote ad options the mediation follows (the one place it reaches them).
AdConfig* Config() { return AdConfig::Instance(); }

/// Whether the ads are switched on; logs the closed line when they are not.
bool OpenElseLogged() {
  if (Config()->adIsOpen()) return true;
  eng::Log::Info(kAdsClosedLine);
  return false;
}

/// The weighted choice of one kind: every adapter is logged by `line` with its load state and the running
/// total after it; r in [0, total) is drawn from the game's one generator, and the earliest loaded adapter
/// whose running total exceeds it is chosen. None when the total is 0.
template <class IsLoaded, class Line>
AdBase* DrawByPriority(const std::vector<std::unique_ptr<AdBase>>& adList, IsLoaded isLoaded,
                       int32_t AdBase::*priority, Line line) {
  // Both lists take loaded adapters only and grow together, so an index into the totals is also
  // one into loadedAds. Loaded priorities 3, 0 and 2 give totals 3, 3, 5: r of 0 to 2 picks the
  // first, 3 or 4 the third, and the one with priority 0 is never drawn.
  std::vector<int32_t> totals;
  std::vector<AdBase*> loadedAds;
  int32_t total = 0;
  for (const auto& ad : adList) {
    const bool loaded = isLoaded(*ad);
    if (loaded) {
      total += (*ad).*priority;
      totals.push_back(total);
      loadedAds.push_back(ad.get());
    }
    eng::Log::Info(line(*ad, loaded, total));
  }
  const int index = PickByRunningTotal(totals, eng::Random::Range(0, total));
  return index < 0 ? nullptr : loadedAds[static_cast<std::size_t>(index)];
}

}  // namespace

AdSdk::~AdSdk() {
  // An id of 0 means Awake never registered a listener.
  if (pauseListener) eng::AppPause::RemoveListener(pauseListener);
}

void AdSdk::Awake() {
  // The listener holds a handle instead of this, so a pause that arrives once the object is gone
  // finds nothing and does nothing.
  eng::Handle<AdSdk> self = this;
  pauseListener = eng::AppPause::AddListener([self](bool paused) {
    if (AdSdk* sdk = self.Get()) sdk->OnPause(paused);
  });
}

bool AdSdk::AdIsOpen() const { return Config()->adIsOpen(); }

bool AdSdk::Rated() const { return GameRate::Instance()->rated(); }

// ---- Start-up ----------------------------------------------------------------------------------

void AdSdk::Init(eng::GameObject* go) {
  // Stored on every call, before the adapters exist: DoInitAds reads it frames later, so a canvas
  // given meanwhile is the one new adapters get.
  canvasGo = go;
  if (!isAdInited) {
    // Set before the coroutine starts, so a second Init during the wait for the options does not
    // create the adapters twice.
    isAdInited = true;
    StartCoroutine(DelayInitAdConf());
    return;
  }
  eng::Log::Info("AdSdk Already init ads!");
  for (auto& ad : adList) ad->ChangeParent(go);
}

eng::Task AdSdk::DelayInitAdConf() {
  while (!Config()->ready()) co_await eng::WaitForSeconds(kConfigPollSeconds);
  // Runs before the ad switch is looked at, so a forced redirect works with ads closed too.
  Redirect();
  if (AdIsOpen()) {
    eng::Log::Info("AdSdk AdIsOpen = true");
    co_await DoInitAds();
  } else {
    eng::Log::Info(kAdsClosedLine);
  }
}

void AdSdk::Redirect() {
  AdConfig* config = Config();
  if (!config->forceRedirect() || config->redirectUrl().empty()) return;
  // The link is stored escaped: its app id is read, and checked against the installed apps, once unescaped.
  const std::string link = UnescapeLink(config->redirectUrl());
  if (!IsStorePage(link)) {
    eng::Log::Warning("AdSdk: the redirect link \"" + link + "\" is not an app's store page; not opened");
    return;
  }
  const std::string id = Utils::GetUrlParameter(link, "id");
  Utils::GetAllPackages();
  // A player who already has the linked app is not sent to its page.
  if (Utils::IsPackageInstalled(id)) return;
  OpenLink(link);
}

eng::Task AdSdk::DoInitAds() {
  constexpr bool kConsent = true;
  // A copy, because the loop is suspended between frames and must not depend on the
  // configuration's own list staying unchanged.
  const std::vector<std::string> providers = Config()->providers;
  for (std::size_t i = 0; i < providers.size(); ++i) {
    // Spreads the start-up over frames: the first provider is handled at once, each further one a
    // frame later.
    if (i > 0) co_await eng::NextFrame();
    const std::string& name = providers[i];
    eng::Log::Info("AdSdk InitAds ad = " + name);
    // Only this network has an adapter here; other names are logged and passed over.
    if (name != "admob") continue;
    auto ad = std::make_unique<AdAdmob>();
    AdBase* raw = ad.get();
    // Moving the unique_ptr hands over ownership without moving the adapter, so raw stays valid.
    // The adapter is listed before its Init, so it can already be found when its first event is
    // handled.
    adList.push_back(std::move(ad));
    raw->Init(canvasGo.Get(), kConsent, [this](AdBase* from, AdBase::AdEvent event) { OnAdEvent(from, event); });
  }
}

// ---- Banners -------------------------------------------------------------------------------------

void AdSdk::ShowBanner() {
  // The wish is kept even when nothing is loaded yet; the banner_loaded event then shows the
  // banner through FireEvent.
  showBanner = true;
  DoShowBanner();
}

void AdSdk::HideBanner() {
  showBanner = false;
  DoHideBanner();
}

AdBase* AdSdk::AdapterAt(std::ptrdiff_t place) const {
  return place >= 0 && place < static_cast<std::ptrdiff_t>(adList.size()) ? adList[place].get() : nullptr;
}

std::ptrdiff_t AdSdk::PlaceOf(const AdBase* ad) const {
  for (std::size_t i = 0; i < adList.size(); ++i)
    if (adList[i].get() == ad) return static_cast<std::ptrdiff_t>(i);
  return kNoAdapter;
}

// Leaves showBanner alone, which lets OnPause hide the banner and DoShowBanner restore it.
// HideBanner clears the wish itself.
void AdSdk::DoHideBanner() {
  AdBase* banner = AdapterAt(currentBanner);
  if (!banner) return;
  banner->HideBanner();
  currentBanner = kNoAdapter;
}

// Applies the same switches and rating rule as DoShowBanner without logging or asking for a loaded
// banner, so a rule changed in one must change in the other. With adAfterRate on there is no slot
// until the player has rated.
std::optional<AdBannerPosition> AdSdk::BannerSlot() const {
  const AdConfig* config = Config();
  if (!config || !config->ready() || !config->adIsOpen() || !config->showBanner() || !showBanner) return std::nullopt;
  if (config->providers.empty() || (config->adAfterRate() && !Rated())) return std::nullopt;
  return config->bannerPosition();
}

void AdSdk::DoShowBanner() {
  if (!OpenElseLogged()) return;
  AdConfig* config = Config();
  if (!config->showBanner() || (config->adAfterRate() && !Rated()) || !showBanner) return;
  AdBase* candidate = nullptr;
  for (auto& ad : adList) {
    if (!ad->IsBannerLoaded()) continue;
    // The strict comparison lets the earlier adapter win a tie: priorities 5, 8, 8 pick the
    // second.
    if (!candidate || ad->priorityBanner > candidate->priorityBanner) candidate = ad.get();
    eng::Log::Info("AdSdk ad = " + ad->ToString() + ", IsBannerLoaded = " + State(true) +
                   ", priority = " + std::to_string(ad->priorityBanner));
  }
  if (!candidate) return;
  eng::Log::Info("AdSdk Refresh banner!");
  const AdBase* shown = AdapterAt(currentBanner);
  const std::string currentName = shown ? shown->ToString() : "";
  // When the best adapter is already the one on screen it is not hidden first, only told to show
  // again. With no current banner the name is empty and DoHideBanner returns at once.
  if (candidate->ToString() != currentName) {
    eng::Log::Info("AdSdk Hide Current banner!");
    DoHideBanner();
  }
  // Must follow DoHideBanner, which looks up the old banner by currentBanner and then resets it.
  currentBanner = PlaceOf(candidate);
  candidate->ShowBanner();
}

// ---- Interstitials and rewarded videos ---------------------------------------------------------

void AdSdk::ShowSmartInterstitial(int32_t times) {
  if (!OpenElseLogged()) return;
  const int32_t interval = Config()->showInterstitialInterval();
  // The test for an interval below 1 comes first and keeps the modulo from dividing by zero. With
  // an interval of 3, times 3, 6 and 9 pass, and so does 0.
  if (interval < 1 || times % interval != 0) return;
  // Only the paced call stops in the development editor; a direct ShowInterstitial goes on.
  if (eng::kIsDevelopmentEditor) return;
  ShowInterstitial();  // checks the interstitial switch and the rating rule itself
}

void AdSdk::ShowInterstitial() {
  if (!OpenElseLogged()) return;
  AdConfig* config = Config();
  if (!config->showInterstitial() || (config->adAfterRate() && !Rated())) return;
  AdBase* choice = DrawByPriority(
      adList, [](AdBase& ad) { return ad.IsInterstitialLoaded(); }, &AdBase::priorityInterstitial,
      [](const AdBase& ad, bool loaded, int32_t total) {
        return "AdSdk ad = " + ad.ToString() + ", IsInterstitalLoaded = " + State(loaded) +
               ", InterstitalPriority = " + std::to_string(ad.priorityInterstitial) + ", total = " + std::to_string(total);
      });
  // The adapter is chosen now but shown a frame later, so its place in the list is passed on and
  // looked up again then.
  if (choice) StartCoroutine(DelayShowInterstitial(PlaceOf(choice)));
}

eng::Task AdSdk::DelayShowInterstitial(std::ptrdiff_t adapter) {
  co_await eng::NextFrame();
  if (AdBase* ad = AdapterAt(adapter)) ad->ShowInterstitial();
}

void AdSdk::ShowRewardedVideo(Callback<> videoFinishCallback) {
  if (!OpenElseLogged()) return;
  // The rating rule that holds back banners and interstitials does not apply to videos, which the
  // player asks for.
  if (!Config()->showRewardedVideo()) return;
  AdBase* choice = DrawByPriority(
      adList, [](AdBase& ad) { return ad.IsVideoLoaded(); }, &AdBase::priorityVideo,
      [](const AdBase& ad, bool loaded, int32_t total) {
        return "AdSdk ad = " + ad.ToString() + ", IsVideoLoaded = " + State(loaded) +
               ", priority = " + std::to_string(ad.priorityVideo) + ", total = " + std::to_string(total);
      });
  if (!choice) return;
  // Stored only once an adapter is chosen, so a call with nothing to show leaves an earlier
  // callback in place. It is set before the show, ready for the finish event.
  rewardedVideoFinishCallback = std::move(videoFinishCallback);
  choice->ShowRewardedVideo();
}

bool AdSdk::IsVideoReady() {
  if (!OpenElseLogged()) return false;
  for (auto& ad : adList)
    if (ad->IsVideoLoaded()) return true;
  return false;
}

// ---- Adapter events ------------------------------------------------------------------------------

void AdSdk::OnAdEvent(AdBase* /*ad*/, AdBase::AdEvent adEvent) { StartCoroutine(FireEvent(adEvent)); }

// Waiting a frame takes the reaction out of the adapter's own call. The sender is not passed
// along, since DoShowBanner compares all adapters anyway.
eng::Task AdSdk::FireEvent(AdBase::AdEvent adEvent) {
  co_await eng::NextFrame();
  switch (adEvent) {
    case AdBase::AdEvent::banner_loaded:
    // A closed interstitial also triggers a new choice, as another banner may have loaded
    // meanwhile.
    case AdBase::AdEvent::interstitial_closed:
      DoShowBanner();
      break;
    case AdBase::AdEvent::rewardvideo_finished:
      // The broadcast goes out only when no callback is set, so a finished video is reported one
      // way, not both.
      if (rewardedVideoFinishCallback) {
        RunOnce(rewardedVideoFinishCallback);
      } else {
        eng::Events().Broadcast(MESSAGE_REWARDED_VIDEO_COMPLETE);
      }
      DoShowBanner();
      break;
    default:
      break;
  }
}

// Resuming goes through the full choice again, so a different banner may return than the one
// hidden.
void AdSdk::OnPause(bool paused) {
  if (paused)
    DoHideBanner();
  else
    DoShowBanner();
}

// ---- Platform ------------------------------------------------------------------------------------

void AdSdk::SentToBack() {
  eng::java::Bridge* bridge = eng::java::Current();  // only the phone has a Java side
  if (!bridge) return;
  const eng::java::Value activity = bridge->GetStatic(bridge->FindClass(eng::java::kPlayerClass), "currentActivity");
  // Proceeds only if the field holds an object reference. The true argument lets Android move the
  // task back even when this activity is not its root.
  if (const auto* ref = std::get_if<eng::java::Ref>(&activity)) bridge->Call(*ref, "moveTaskToBack", {true});
}

// Logs the load states whether or not ads are switched on.
void AdSdk::DebugFunction() {
  for (auto& ad : adList)
    eng::Log::Info("AdSdk ad = " + ad->ToString() + ", IsInterstitalLoaded = " + State(ad->IsInterstitialLoaded()) +
                   ", IsVideoLoaded = " + State(ad->IsVideoLoaded()) + ", IsBannerLoaded = " + State(ad->IsBannerLoaded()));
}

}  // namespace game
