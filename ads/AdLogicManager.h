#pragma once
#include "base/Singleton.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

/// Starts the device-facing services once per run, in a fixed order on the timed-call scheduler: the ad
/// options first, then (0.1 s into the scheduler's clock) the ad facade, the analytics and the return
/// reminders. Given the transform of the UI canvas. One instance for the whole run.
namespace game {

class AdLogicManager : public Singleton<AdLogicManager> {
 public:
  static constexpr double kServicesClock = 0.1;

  ~AdLogicManager() override;
  void OnDestroy() override;
  /// Does nothing after the first call.
  void Init(eng::Transform& canvas);

 private:
  eng::Task OnInit();

  eng::Handle<eng::GameObject> canvasGo;
  bool inited = false;
  eng::CoroutineHandle mInitSequence;
};

}  // namespace game
