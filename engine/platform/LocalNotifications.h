#pragma once
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

/// The local notification plug-in: reminders scheduled some seconds ahead under an index. On the desktop
/// they are kept in `notifications.json` in the data folder, where a player can read what is due.
namespace eng {

class NotificationPlugin {
 public:
  virtual ~NotificationPlugin() = default;
  /// Schedules `content` under `index`, `seconds` from now, replacing what that index held.
  virtual void startAlarm(int32_t index, const std::string& ticker, const std::string& title,
                          const std::string& content, int32_t seconds) = 0;
  /// Drops the notification under `index`, if any.
  virtual void cleanAlarm(int32_t index) = 0;
};

/// The desktop plug-in. The file is one JSON array of {"index", "title", "text", "due"} objects in index
/// order, "due" the UTC time as "YYYY-MM-DDTHH:MM:SSZ"; it is replaced atomically on every change. A
/// damaged file is logged and started afresh; a damaged entry (an index out of int32 range, a title, text or
/// due that is not a text) is logged and dropped, the others kept.
class DesktopNotifications : public NotificationPlugin {
 public:
  static constexpr const char* kFileName = "notifications.json";
  /// The most the file may hold (the game schedules a few dozen reminders at most); a larger one, or one
  /// that is not a regular file, is logged and started afresh.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 10;
  struct Entry {
    int32_t index = 0;
    std::string title;
    std::string text;
    std::string due;
  };

  /// `now` gives the current UTC time (tests pin it). Removes the temporary files a run killed while it
  /// replaced the file left behind, so make it only while holding the data folder.
  explicit DesktopNotifications(std::filesystem::path dataDir, std::function<std::time_t()> now = {});

  void startAlarm(int32_t index, const std::string& ticker, const std::string& title, const std::string& content,
                  int32_t seconds) override;
  void cleanAlarm(int32_t index) override;

  /// What the file holds now.
  [[nodiscard]] std::vector<Entry> Read() const;
  [[nodiscard]] std::filesystem::path FilePath() const { return dataDir_ / kFileName; }

 private:
  void Write(const std::vector<Entry>& entries) const;

  std::filesystem::path dataDir_;
  std::function<std::time_t()> now_;
};

/// The installed plug-in, null when there is none (then nothing is scheduled).
[[nodiscard]] NotificationPlugin* Notifications();
void InstallNotifications(NotificationPlugin* plugin);

}  // namespace eng
