/*
 * Forwards level and free-form events and the app's pause and resume to the analytics SDK's static
 * Java methods. Awake registers the pause listener, and Init fetches the activity and the SDK
 * classes and starts the SDK. Every later call goes through CallUmeng, which needs the class
 * stored by Init, so events sent before Init are dropped without a word.
 */
#include "services/UmengAnalytics.h"

#include "engine/platform/AppPause.h"

namespace game {
namespace {

// A value that holds something other than an object gives an empty reference instead of an
// exception.
eng::java::Ref RefOf(const eng::java::Value& value) {
  const auto* ref = std::get_if<eng::java::Ref>(&value);
  return ref ? *ref : eng::java::Ref{};
}

}  // namespace

UmengAnalytics::~UmengAnalytics() {
  // Zero means that Awake never registered a listener.
  if (pauseListener) eng::AppPause::RemoveListener(pauseListener);
}

void UmengAnalytics::Awake() {
  // The listener holds a handle, not the bare pointer, and checks it on each call, so a call after
  // this object is gone does nothing.
  eng::Handle<UmengAnalytics> self = this;
  pauseListener = eng::AppPause::AddListener([self](bool paused) {
    UmengAnalytics* analytics = self.Get();
    if (!analytics) return;
    if (paused)
      analytics->OnPause();
    else
      analytics->OnResume();
  });
}

void UmengAnalytics::Init() {
  eng::java::Bridge* bridge = eng::java::Current();
  if (!bridge) return;
  playerClass = bridge->FindClass(eng::java::kPlayerClass);
  activity = RefOf(bridge->GetStatic(playerClass, "currentActivity"));
  context = RefOf(bridge->Call(activity, "getApplicationContext", {}));
  resources = RefOf(bridge->Call(context, "getResources", {}));
  // The scenario is an enum constant, read as a static field of the SDK's nested class; hence the
  // "$" in the name.
  const eng::java::Value scenario =
      bridge->GetStatic(bridge->FindClass("com.umeng.analytics.MobclickAgent$EScenarioType"), "E_UM_GAME");
  umengClass = bridge->FindClass("com.umeng.analytics.game.UMGameAgent");
  bridge->CallStatic(umengClass, "setScenarioType", {activity, scenario});
  bridge->CallStatic(umengClass, "init", {activity});
  umConfigClass = bridge->FindClass("com.umeng.commonsdk.UMConfigure");
  // The explicit types choose the integer and string alternatives of the Java value.
  bridge->CallStatic(umConfigClass, "init", {activity, int32_t{1}, std::string()});
  // Init reports the first resume itself, since the listener only passes on later changes.
  bridge->CallStatic(umengClass, "onResume", {activity});
}

void UmengAnalytics::CallUmeng(const std::string& method, const std::vector<eng::java::Value>& args) {
  eng::java::Bridge* bridge = eng::java::Current();
  // An empty umengClass means Init has not run or found no Java side.
  if (!umengClass || !bridge) return;
  bridge->CallStatic(umengClass, method, args);
}

void UmengAnalytics::StartLevel(const std::string& level) { CallUmeng("startLevel", {level}); }
void UmengAnalytics::FinishLevel(const std::string& level) { CallUmeng("finishLevel", {level}); }
void UmengAnalytics::FailLevel(const std::string& level) { CallUmeng("failLevel", {level}); }
void UmengAnalytics::OnEvent(const std::string& key, const std::string& value) {
  CallUmeng("onEvent", {activity, key, value});
}
void UmengAnalytics::OnResume() { CallUmeng("onResume", {activity}); }
void UmengAnalytics::OnPause() { CallUmeng("onPause", {activity}); }

}  // namespace game
