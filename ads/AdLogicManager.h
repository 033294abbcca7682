#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "ui/Singleton.h"

/// Starts the device-facing services once per run (for now: the ad facade), given the
/// transform of the UI canvas. One instance for the whole run.
namespace game {

class AdLogicManager : public Singleton<AdLogicManager> {
 public:
  /// Does nothing after the first call.
  void Init(eng::Transform& canvas);

 private:
  eng::Handle<eng::GameObject> canvasGo;
  bool inited = false;
};

}  // namespace game
