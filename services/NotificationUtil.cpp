/*
 * Picks the side that handles a notification: nothing in the development editor, the Java class
 * where a bridge exists, and otherwise the desktop plug-in if there is one.
 */
#include "services/NotificationUtil.h"

#include "engine/platform/JavaBridge.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/RuntimePlatform.h"

namespace game {
namespace {

/// The plug-in's Java class, once an object of it could be made; none otherwise.
eng::java::Ref PluginClass(eng::java::Bridge& bridge) {
  // Making an object serves only as a probe; the object is dropped and the calls go to the class.
  if (!bridge.NewObject(NotificationUtil::notificationClassName)) return {};
  return bridge.FindClass(NotificationUtil::notificationClassName);
}

}  // namespace

void NotificationUtil::NotificationMessage(int32_t index, const std::string& ticker, const std::string& title,
                                           const std::string& content, double sec) {
  if (eng::kIsDevelopmentEditor) return;
  // The plug-in takes whole seconds, so 90.9 becomes 90.
  const auto seconds = static_cast<int32_t>(sec);
  if (eng::java::Bridge* bridge = eng::java::Current()) {
    if (eng::java::Ref cls = PluginClass(*bridge))
      bridge->CallStatic(cls, "startAlarm", {index, ticker, title, content, seconds});
    // Once a bridge exists the desktop plug-in is not tried, even if the Java class could not be
    // had.
    return;
  }
  if (eng::NotificationPlugin* plugin = eng::Notifications()) plugin->startAlarm(index, ticker, title, content, seconds);
}

void NotificationUtil::CleanNotification(int32_t index) {
  if (eng::kIsDevelopmentEditor) return;
  if (eng::java::Bridge* bridge = eng::java::Current()) {
    if (eng::java::Ref cls = PluginClass(*bridge)) bridge->CallStatic(cls, "cleanAlarm", {index});
    return;
  }
  if (eng::NotificationPlugin* plugin = eng::Notifications()) plugin->cleanAlarm(index);
}

}  // namespace game
