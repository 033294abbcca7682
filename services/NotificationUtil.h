#pragma once
#include <cstdint>
#include <string>

#include "base/Singleton.h"

/// Hands notifications to the local notification plug-in: the phone's Java class through the Java
/// bridge, or the desktop's plug-in where there is no Java side. One instance for the whole run.
namespace game {

class NotificationUtil : public Singleton<NotificationUtil> {
 public:
  static constexpr const char* notificationClassName = "com.tarvel.notification.AlarmReceiver";

  /// Schedules `content` under `index`, `sec` seconds ahead (the fraction dropped).
  void NotificationMessage(int32_t index, const std::string& ticker, const std::string& title,
                           const std::string& content, double sec);
  void CleanNotification(int32_t index);
  void RegisterNotification() {}
};

}  // namespace game
