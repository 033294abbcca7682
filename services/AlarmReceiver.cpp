#include "services/AlarmReceiver.h"

#include "base/GameInfo.h"
#include "engine/services/Log.h"
#include "services/AdOptionLinks.h"
#include "services/NotificationUtil.h"
#include "services/Utils.h"

namespace game {
namespace {
constexpr int32_t kSecondsPerHour = 3600;
}

void AlarmReceiver::SetNotifications() {
  const std::vector<int32_t>& hours = ConfiguredNotificationTimeSpan();
  eng::Log::Info("SetNotifications timespan count: " + std::to_string(hours.size()));
  const std::string productName = kGameTitle;
  NotificationUtil* util = NotificationUtil::Instance();
  for (std::size_t i = 0; i < hours.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    const int32_t seconds = hours[i] * kSecondsPerHour;
    if (hours[i] >= kNewModeHours) {
      util->NotificationMessage(index, kNewModeText, productName, kNewModeText, seconds);
      continue;
    }
    const std::string text = kDrawnTexts[Utils::GetRandomInt(static_cast<int32_t>(std::size(kDrawnTexts)))];
    util->NotificationMessage(index, text, productName, text, seconds);
    eng::Log::Info("NotificationMessage i: " + std::to_string(index) + ", Application.productName: " + productName +
                   "timespan: " + std::to_string(seconds));
  }
  // This schedule replaces the one of an earlier run: its reminders past this run's count are cancelled.
  // Delays not read yet schedule nothing, and the earlier reminders then stay rather than none at all.
  if (hours.empty()) return;
  for (auto index = static_cast<int32_t>(hours.size()); index < kMaxNotifications; ++index)
    util->CleanNotification(index);
}

void AlarmReceiver::SetNotification(int32_t index, const std::string& content, int32_t hours) {
  NotificationUtil::Instance()->NotificationMessage(index, content, kGameTitle, content,
                                                    static_cast<double>(hours) * kSecondsPerHour);
}

void AlarmReceiver::CleanNotification(int32_t index) { NotificationUtil::Instance()->CleanNotification(index); }

}  // namespace game
