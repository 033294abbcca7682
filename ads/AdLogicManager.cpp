/*
 * Runs the start-up of the ad options, ads, analytics and notifications as one sequence, which is
 * stopped when the manager is destroyed.
 */
#include "ads/AdLogicManager.h"

#include "ads/AdConfig.h"
#include "ads/AdSdk.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceSequences.h"
#include "services/AlarmReceiver.h"
#include "services/UmengAnalytics.h"

namespace game {

AdLogicManager::~AdLogicManager() { mInitSequence.Stop(); }

void AdLogicManager::OnDestroy() {
  mInitSequence.Stop();
  Singleton<AdLogicManager>::OnDestroy();
}

void AdLogicManager::Init(eng::Transform& canvas) {
  if (inited) return;
  inited = true;
  canvasGo = &canvas.gameObject();
  mInitSequence = eng::ServiceSequencer().Start(OnInit());
}

eng::Task AdLogicManager::OnInit() {
  eng::Log::Info("Init AdConfig");
  AdConfig::Instance()->Init();
  // This short wait does not ensure that the remote options have arrived; AdSdk::DelayInitAdConf
  // polls AdConfig::ready() itself before it uses them.
  co_await eng::WaitForClock(kServicesClock);
  eng::Log::Info("Init Ads");
  AdSdk::Instance()->Init(canvasGo.Get());
  eng::Log::Info("Init UmengAnalytics");
  UmengAnalytics::Instance()->Init();
  eng::Log::Info("Init Notification");
  AlarmReceiver::Instance()->SetNotifications();
}

}  // namespace game
