#include "ads/AdLogicManager.h"

#include "ads/AdSdk.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

namespace game {

void AdLogicManager::Init(eng::Transform& canvas) {
  if (inited) return;
  inited = true;
  canvasGo = &canvas.gameObject();
  eng::Log::Info("Init Ads");
  AdSdk::Instance()->Init(canvasGo.Get());
}

}  // namespace game
