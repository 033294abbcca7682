/*
 * Turns the publisher's remote strings into the typed values the getters return. Init sets the
 * defaults, creates the remote source and starts OnInit, which polls until the source is ready and
 * then reads one option group after another. Each group goes from GetOpts through
 * ParserParams2Dict into an AdOpts, and GetOptAsString or GetOptAsInt takes single values out of
 * it with a fallback. Until mReady rises the getters return defaults, so a reader that needs the
 * remote values must wait for ready().
 */
#include "ads/AdConfig.h"

#include "engine/services/Log.h"
#include "engine/services/ServiceSequences.h"
#include "services/AdOptionLinks.h"
#include "services/Utils.h"

namespace game {
namespace {

constexpr double kRemoteSettingsPollClock = 0.5;
// Hours used when time_span is absent or empty: one, three and five days.
const std::vector<int32_t> kDefaultNotificationHours{24, 72, 120};

// Only the whole number 1 means on. A missing key, "0" and "2" all read as off.
bool IsOn(const AdOpts& opts, const std::string& key) { return AdConfig::GetOptAsInt(&opts, key, 0) == 1; }

// The reminders and the rating prompt below read the options through these, at the moment they need them.
// Installed as the library loads; this file is linked wherever the configuration is started.
const bool kOptionLinksInstalled = (InstallAdOptionLinks({
                                        []() -> const std::vector<int32_t>& {
                                          // The declared return type hands out a reference to the
                                          // instance's own list; a deduced one would drop the
                                          // reference and return a copy.
                                          return AdConfig::Instance()->notificationTimeSpan();
                                        },
                                        [] { return AdConfig::Instance()->adIsOpen(); },
                                        [] { return AdConfig::Instance()->rateInterval(); },
                                    }),
                                    true);

}  // namespace

// The index offered for a new key is the size before the append, which is the slot the entry then
// takes. Setting a=1, b=2, a=3 leaves a=3, b=2: the repeated key keeps its first place.
void AdOpts::Set(const std::string& key, std::string value) {
  const auto [at, added] = indexOf_.try_emplace(key, entries_.size());
  if (added) {
    entries_.emplace_back(key, std::move(value));
  } else {
    entries_[at->second].second = std::move(value);
  }
}

// The pointer leads into the entry vector, so a later Set that adds a key may invalidate it.
const std::string* AdOpts::Find(const std::string& key) const {
  const auto at = indexOf_.find(key);
  return at != indexOf_.end() ? &entries_[at->second].second : nullptr;
}

AdConfig::~AdConfig() { mInitSequence.Stop(); }

void AdConfig::OnDestroy() {
  mInitSequence.Stop();
  Singleton<AdConfig>::OnDestroy();
}

// The source must exist before the sequence starts, because the first step runs at once and asks
// it whether it is ready.
void AdConfig::Init() {
  SetDefaultValue();
  remoteConfig = std::make_unique<RemoteSettingsConfig>();
  remoteConfig->Init();
  mInitSequence = eng::ServiceSequencer().Start(OnInit());
}

// The banner position and the email come from LocalConfig alone; OnInit never overwrites them.
void AdConfig::SetDefaultValue() {
  mShowBanner = mShowInterstitial = mShowRewardedVideo = false;
  mShowInterstitialInterval = 3;
  mNotificationTimeSpan.clear();
  LocalConfig local;
  mBannerPosition = local.bannerPosition;
  mEmail = local.email;
}

eng::Task AdConfig::OnInit() {
  eng::Log::Info("AdConfig OnInit Start.");
  while (!remoteConfig->Ready()) co_await eng::WaitForClock(kRemoteSettingsPollClock);

  ReadProviders();

  const AdOpts app = GetOpts("app_opts");
  mAdIsOpen = IsOn(app, "ad_is_open");
  mAdAfterRate = IsOn(app, "ad_after_rate");
  mRateInterval = GetOptAsInt(&app, "rate_interval", 0);
  mForceRedirect = IsOn(app, "force_redirect");
  mRedirectUrl = GetOptAsString(&app, "redirect_url", "");
  mAdResume = GetOptAsInt(&app, "resume_ad", 0);
  eng::Log::Info("app_opts count: " + std::to_string(app.size()));

  const AdOpts ad = GetOpts("ad_opts");
  mShowBanner = IsOn(ad, "banner_on");
  mShowInterstitial = IsOn(ad, "interstitial_on");
  mShowRewardedVideo = IsOn(ad, "video_on");
  eng::Log::Info("ad_opts count: " + std::to_string(ad.size()));

  const AdOpts extra = GetOpts("interstitial_opts_extra");
  // Once the remote values are read, a missing interval becomes 0 instead of the earlier default
  // 3, and AdSdk::ShowSmartInterstitial treats 0 as never.
  mShowInterstitialInterval = GetOptAsInt(&extra, "interval", 0);
  eng::Log::Info("interstitial_opts_extra count: " + std::to_string(extra.size()));

  ReadNotificationTimeSpan();
  // Raised last, with no wait between the reads above, so whoever sees ready() finds every group
  // read.
  mReady = true;
}

// Keeps the names with a non-zero state in the order the publisher wrote them, which is also the
// order AdSdk creates its adapters in: "x=1;y=0;z=2" gives x, z.
void AdConfig::ReadProviders() {
  const AdOpts opts = GetOpts("ad_provider");
  eng::Log::Info("ad_provider opts count: " + std::to_string(opts.size()));
  for (const auto& [name, value] : opts) {
    const int32_t state = Utils::ParserInt(value, 0);
    eng::Log::Info("OnInit ad provider = " + name + ", state: " + std::to_string(state));
    if (state != 0) providers.push_back(name);
  }
}

// The defaults replace only an absent or empty text. "24,0,72" gives 24 and 72, and a text whose
// parts are all skipped leaves the list empty.
void AdConfig::ReadNotificationTimeSpan() {
  const AdOpts opts = GetOpts("notification");
  const std::string span = GetOptAsString(&opts, "time_span", "");
  if (span.empty()) {
    mNotificationTimeSpan = kDefaultNotificationHours;
  } else {
    eng::RepeatedWarnings skipped("AdConfig notification time_span parts skipped");
    for (const std::string& part : Utils::SplitOn(span, ',')) {
      const std::optional<int32_t> hours = Utils::TryParseInt(part);
      if (!hours || *hours < 1 || *hours > kMaxNotificationHours) {
        skipped.Warn("AdConfig notification time_span part \"" + part + "\" is not a whole number of hours from 1 to " +
                     std::to_string(kMaxNotificationHours) + ", skipped");
        continue;
      }
      // Checked after the part has passed validation, so skipped parts do not use up the limit.
      if (mNotificationTimeSpan.size() == static_cast<std::size_t>(kMaxNotifications)) {
        eng::Log::Warning("AdConfig notification time_span has more than " + std::to_string(kMaxNotifications) +
                          " delays; the rest are skipped");
        break;
      }
      mNotificationTimeSpan.push_back(*hours);
    }
  }
  eng::Log::Info("notification count: " + std::to_string(mNotificationTimeSpan.size()));
}

// Asking Ready() first matters beyond the early return: RemoteSettingsConfig gives out strings
// only once Ready() has said so.
AdOpts AdConfig::GetOpts(const std::string& key) {
  if (!remoteConfig || !remoteConfig->Ready()) return {};
  return ParserParams2Dict(remoteConfig->GetValue(key));
}

// The fallback covers a null set or a missing key; a key present with an empty value returns the
// empty string.
std::string AdConfig::GetOptAsString(const AdOpts* opts, const std::string& key, const std::string& defaultVal) {
  if (!opts) return defaultVal;
  const std::string* value = opts->Find(key);
  return value ? *value : defaultVal;
}

int32_t AdConfig::GetOptAsInt(const AdOpts* opts, const std::string& key, int32_t defaultVal) {
  if (!opts) return defaultVal;
  const std::string* value = opts->Find(key);
  if (!value) return defaultVal;
  if (const std::optional<int32_t> number = Utils::TryParseInt(*value)) return *number;
  // A publisher's typo (a priority of 99999999999, "l" for "1") would otherwise switch a network off unseen.
  constexpr std::size_t kShownLength = 40;
  const std::string shown = value->size() > kShownLength ? value->substr(0, kShownLength) + "..." : *value;
  eng::Log::Warning("AdConfig option " + key + " = \"" + shown + "\" is not a whole number of 32 bits; read as " +
                    std::to_string(defaultVal));
  return defaultVal;
}

// Splits at the first '=' only, so a value may contain more of them: "link=a?id=b" gives the key
// link with "a?id=b". Entries without '=' or with an empty key are dropped, while "k=" is kept
// with an empty value.
AdOpts AdConfig::ParserParams2Dict(const std::string& paramStr) {
  AdOpts opts;
  if (paramStr.empty()) return opts;
  for (const std::string& entry : Utils::SplitOn(paramStr, ';')) {
    const std::size_t eq = entry.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    opts.Set(entry.substr(0, eq), entry.substr(eq + 1));
  }
  return opts;
}

// Unlike ParserParams2Dict this splits at every '=', so "a=b=c" has three parts and is dropped.
std::vector<AdOpts::Entry> AdConfig::ParserParams(const std::string& paramStr) {
  std::vector<AdOpts::Entry> entries;
  if (paramStr.empty()) return entries;
  for (const std::string& entry : Utils::SplitOn(paramStr, ';')) {
    const std::vector<std::string> parts = Utils::SplitOn(entry, '=');
    if (parts.size() == 2) entries.emplace_back(parts[0], parts[1]);
  }
  return entries;
}

}  // namespace game
