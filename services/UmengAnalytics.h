#pragma once
#include <cstdint>
#include <string>

#include "base/Singleton.h"
#include "engine/platform/JavaBridge.h"

/// The analytics SDK on the phone, reached through the Java bridge: started for the game scenario, told
/// of the app's pause and resume, and offered level and free-form events. Where there is no Java side
/// (the desktop) every operation does nothing. One instance for the whole run.
namespace game {

class UmengAnalytics : public Singleton<UmengAnalytics> {
 public:
  ~UmengAnalytics() override;
  void Awake() override;

  void Init();
  void StartLevel(const std::string& level);
  void FinishLevel(const std::string& level);
  void FailLevel(const std::string& level);
  void OnEvent(const std::string& key, const std::string& value);

 private:
  void OnResume();
  void OnPause();
  void CallUmeng(const std::string& method, const std::vector<eng::java::Value>& args);

  eng::java::Ref playerClass;
  eng::java::Ref activity;
  eng::java::Ref context;
  eng::java::Ref resources;
  eng::java::Ref umengClass;
  eng::java::Ref umConfigClass;
  std::uint64_t pauseListener = 0;
};

}  // namespace game
