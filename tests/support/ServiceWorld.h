#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/AppPause.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/ServiceSequences.h"
#include "engine/services/TimedScheduler.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/SaveSandbox.h"

namespace testsupport {

/// A bare run of the app for the services: a scene for the managers, a private save store, remote
/// settings, the recording ads plug-in and link opener, and frames that advance the timed-call
/// scheduler as the host does (by each frame's game time).
class ServiceWorld {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit ServiceWorld(std::map<std::string, std::string> settings = {}) {
    eng::Scheduler().Reset();
    eng::ServiceSequencer().StopAll();
    eng::AppPause::Reset();
    eng::RemoteSettings().SetValues(std::move(settings));
    scene = std::make_unique<eng::Scene>();
  }
  ~ServiceWorld() {
    scene.reset();
    eng::ServiceSequencer().StopAll();
    eng::Scheduler().Reset();
    eng::RemoteSettings().Clear();
  }

  void Frame() {
    scene->Update(kFrameSeconds);
    eng::Scheduler().Advance(scene->time().deltaTime);
    eng::ServiceSequencer().Advance();
    scene->EndFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  /// Frames until the scheduler's clock has moved on by `seconds`.
  void Seconds(double seconds) {
    const double until = eng::Scheduler().Now() + seconds - 1e-6;
    while (eng::Scheduler().Now() < until) Frame();
  }

  SaveSandbox save;
  RecordingAdsPlugin ads;
  RecordingUrlOpener links;
  std::unique_ptr<eng::Scene> scene;
};

/// The options of a publisher who switches on every kind for the AdMob adapter with priority 1.
inline std::map<std::string, std::string> AllAdsOn() {
  return {{"ad_provider", "admob=1"},
          {"app_opts", "ad_is_open=1"},
          {"ad_opts", "banner_on=1;interstitial_on=1;video_on=1"},
          {"banner_opts", "admob_b=1"},
          {"interstitial_opts", "admob_i=1"},
          {"video_opts", "admob_v=1"},
          {"interstitial_opts_extra", "interval=3"},
          {"admob_ids", "app_key=k;admob_b=B;admob_i=I;admob_v=V"}};
}

}  // namespace testsupport
