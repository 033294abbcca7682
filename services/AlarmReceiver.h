#pragma once
#include <cstdint>
#include <string>

#include "base/Singleton.h"

/// Schedules the reminders that invite the player back: one per configured delay, with a text drawn
/// for short delays and the new-mode text from 120 hours on. One instance for the whole run.
namespace game {

class AlarmReceiver : public Singleton<AlarmReceiver> {
 public:
  static constexpr int32_t kNewModeHours = 120;
  /// The most reminders scheduled (as many as a phone keeps pending for one app).
  static constexpr int32_t kMaxNotifications = 64;
  static constexpr const char* kNewModeText = "There are new game mode unlocked, come to play it!";
  static constexpr const char* kDrawnTexts[] = {"Long time no see, we miss you.", "Got tired? Now is the time to relax!",
                                                "Boring day,let's kill the time!", "You got a gift, come to check it out."};

  void Init() { SetNotifications(); }
  void SetNotifications();
  void SetNotification(int32_t index, const std::string& content, int32_t hours);
  void CleanNotification(int32_t index);
  void NotificationMessage(const std::string& title, const std::string& message, double sec) {}
};

}  // namespace game
