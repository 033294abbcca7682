#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ads/AdBannerPosition.h"
#include "ads/RemoteConfig.h"
#include "base/Singleton.h"
#include "engine/core/Coroutine.h"
#include "services/AlarmReceiver.h"

/// The ad options, the rating pace, the forced redirect and the notification delays, read once from the
/// remote settings into read-only properties; `ready` rises when all are read. Remote values are strings
/// of "key=value" entries separated by ";". One instance for the whole run.
namespace game {

/// Option entries in the order of their keys' first occurrence; a repeated key keeps the later value.
class AdOpts {
 public:
  using Entry = std::pair<std::string, std::string>;
  void Set(const std::string& key, std::string value);
  [[nodiscard]] const std::string* Find(const std::string& key) const;
  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] bool empty() const { return entries_.empty(); }
  [[nodiscard]] auto begin() const { return entries_.begin(); }
  [[nodiscard]] auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> indexOf_;  // a value may hold a settings file's worth of entries
};

class AdConfig : public Singleton<AdConfig> {
 public:
  /// The longest notification delay taken from the settings (a year, in hours).
  static constexpr int32_t kMaxNotificationHours = 24 * 365;
  /// The most reminders taken from the settings.
  static constexpr int32_t kMaxNotifications = AlarmReceiver::kMaxNotifications;

  std::vector<std::string> providers;

  ~AdConfig() override;
  void OnDestroy() override;

  /// Defaults, the remote source, then the reading sequence on the timed-call scheduler (its first
  /// step runs at once). Called once, by the service start-up.
  void Init();
  /// The entries of the remote value under `key`; empty while the remote settings are not ready.
  [[nodiscard]] AdOpts GetOpts(const std::string& key);
  [[nodiscard]] static std::string GetOptAsString(const AdOpts* opts, const std::string& key,
                                                  const std::string& defaultVal);
  [[nodiscard]] static int32_t GetOptAsInt(const AdOpts* opts, const std::string& key, int32_t defaultVal);
  [[nodiscard]] static AdOpts ParserParams2Dict(const std::string& paramStr);
  /// Every "a=b" entry in order (duplicates and empty keys kept); entries of other shapes are dropped.
  [[nodiscard]] static std::vector<AdOpts::Entry> ParserParams(const std::string& paramStr);

  [[nodiscard]] bool adIsOpen() const { return mAdIsOpen; }
  [[nodiscard]] bool adAfterRate() const { return mAdAfterRate; }
  [[nodiscard]] int32_t rateInterval() const { return mRateInterval; }
  [[nodiscard]] bool forceRedirect() const { return mForceRedirect; }
  [[nodiscard]] const std::string& redirectUrl() const { return mRedirectUrl; }
  [[nodiscard]] int32_t adResume() const { return mAdResume; }
  [[nodiscard]] bool showBanner() const { return mShowBanner; }
  [[nodiscard]] bool showInterstitial() const { return mShowInterstitial; }
  [[nodiscard]] bool showRewardedVideo() const { return mShowRewardedVideo; }
  [[nodiscard]] int32_t showInterstitialInterval() const { return mShowInterstitialInterval; }
  [[nodiscard]] const std::vector<int32_t>& notificationTimeSpan() const { return mNotificationTimeSpan; }
  [[nodiscard]] bool ready() const { return mReady; }
  [[nodiscard]] AdBannerPosition bannerPosition() const { return mBannerPosition; }
  [[nodiscard]] const std::string& email() const { return mEmail; }

 private:
  void SetDefaultValue();
  eng::Task OnInit();
  void ReadProviders();
  void ReadNotificationTimeSpan();

  bool mAdIsOpen = false;
  bool mAdAfterRate = false;
  int32_t mRateInterval = 0;
  bool mForceRedirect = false;
  std::string mRedirectUrl;
  int32_t mAdResume = 0;
  bool mShowBanner = false;
  bool mShowInterstitial = false;
  bool mShowRewardedVideo = false;
  int32_t mShowInterstitialInterval = 3;
  std::vector<int32_t> mNotificationTimeSpan;
  bool mReady = false;
  AdBannerPosition mBannerPosition = AdBannerPosition::Bottom;
  std::string mEmail;
  std::unique_ptr<RemoteConfig> remoteConfig;
  eng::CoroutineHandle mInitSequence;
};

}  // namespace game
