#pragma once
#include <cstdint>
#include <vector>

/// The remote ad options that the reminders and the rating prompt read. They belong to the ad
/// configuration, a layer above, which installs these lookups as the library loads. Each lookup is asked
/// at the moment of the read, so a value the remote settings bring after start is seen. Until they are
/// installed the options read as not set: no delays, ads off, no rating pace.
namespace game {

struct AdOptionLinks {
  /// The configured reminder delays in hours (`AdConfig.notificationTimeSpan`); empty until read.
  const std::vector<int32_t>& (*notificationTimeSpan)() = nullptr;
  /// Whether ads are switched on (`AdConfig.adIsOpen`).
  bool (*adIsOpen)() = nullptr;
  /// Every how many asks the rating prompt is offered (`AdConfig.rateInterval`).
  int32_t (*rateInterval)() = nullptr;
};
void InstallAdOptionLinks(AdOptionLinks links);

[[nodiscard]] const std::vector<int32_t>& ConfiguredNotificationTimeSpan();
[[nodiscard]] bool ConfiguredAdIsOpen();
[[nodiscard]] int32_t ConfiguredRateInterval();

}  // namespace game
