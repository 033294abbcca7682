#pragma once
#include <functional>

#include "engine/ads/SandboxAds.h"
#include "engine/services/TimedScheduler.h"

/// A load of the sandbox network. Internal to the sandbox network (engine/ads/Sandbox*.cpp).
namespace eng::ads::sandbox {

/// What a load that drew no fill reports.
inline constexpr const char* kNoFill = "No fill";

/// A load in flight on the scheduler's clock; the fill is drawn when it lands.
class PendingLoad {
 public:
  ~PendingLoad() { Cancel(); }
  void Start(SandboxAds& network, std::function<void(bool filled)> landed) {
    Cancel();
    id_ = Scheduler().CallAfter(network.settings().loadSeconds, [this, &network, landed = std::move(landed)] {
      id_ = 0;
      landed(network.DrawFill());
    });
  }
  void Cancel() {
    if (id_) Scheduler().Cancel(id_);
    id_ = 0;
  }

 private:
  TimerId id_ = 0;
};

}  // namespace eng::ads::sandbox
