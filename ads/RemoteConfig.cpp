/*
 * Serves ad options from the engine's remote settings. GetValue() relies on the flag stored by the
 * last Ready() call and doesn't check the settings itself, so Ready() has to come first.
 */
#include "ads/RemoteConfig.h"

#include "engine/services/Log.h"
#include "engine/services/RemoteSettings.h"

namespace game {

RemoteSettingsConfig::~RemoteSettingsConfig() {
  // The id stays 0 until Init() runs, so there is nothing to remove before that.
  if (updateListener) eng::RemoteSettings().RemoveUpdatedListener(updateListener);
}

void RemoteSettingsConfig::Init() {
  if (inited) return;
  inited = true;
  updateListener =
      eng::RemoteSettings().AddUpdatedListener([] { eng::Log::Info("RemoteSettingsConfig remote settings updated"); });
}

bool RemoteSettingsConfig::Ready() {
  ready = eng::RemoteSettings().GetCount() > 0;
  return ready;
}

std::string RemoteSettingsConfig::GetValue(const std::string& key) {
  std::string value = ready ? eng::RemoteSettings().GetString(key) : "";
  eng::Log::Info("RemoteSettingsConfig GetValue key = " + key + ", value = " + value +
                 ", ready = " + (ready ? "True" : "False"));
  return value;
}

}  // namespace game
