#pragma once
#include <cstdint>
#include <string>

#include "ads/AdBannerPosition.h"

/// Sources of the ad options: the remote values a publisher sets, and the two that never come from remote.
namespace game {

/// A source of remote values; this base holds none.
class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  virtual void Init() {}
  [[nodiscard]] virtual bool Ready() { return false; }
  [[nodiscard]] virtual std::string GetValue(const std::string& key) { return ""; }
};

/// The values of the engine's remote settings.
class RemoteSettingsConfig : public RemoteConfig {
 public:
  ~RemoteSettingsConfig() override;
  /// Once only: listens to the remote settings' updates (they are only logged).
  void Init() override;
  /// True when the remote settings hold at least one key.
  [[nodiscard]] bool Ready() override;
  /// The remote string for `key` once Ready() said so; "" otherwise.
  [[nodiscard]] std::string GetValue(const std::string& key) override;

 private:
  bool inited = false;
  bool ready = false;
  std::uint64_t updateListener = 0;
};

/// Values set in the game itself.
class LocalConfig {
 public:
  std::string email;
  AdBannerPosition bannerPosition = AdBannerPosition::Bottom;
};

}  // namespace game
