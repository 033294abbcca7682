#include "engine/platform/LocalNotifications.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace eng {
namespace {

NotificationPlugin* gPlugin = nullptr;

std::string UtcText(std::time_t at) {
  std::tm tm{};
  gmtime_r(&at, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path dataDir, std::function<std::time_t()> now)
    : dataDir_(std::move(dataDir)), now_(std::move(now)) {
  if (!now_) now_ = [] { return std::time(nullptr); };
}

std::vector<DesktopNotifications::Entry> DesktopNotifications::Read() const {
  std::vector<Entry> entries;
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in) return entries;
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json list = nlohmann::json::parse(text.str(), nullptr, false);
  if (!list.is_array()) {
    Log::Error("Notifications: " + FilePath().string() + " is damaged; starting a new list");
    return entries;
  }
  for (const nlohmann::json& item : list) {
    if (!item.is_object() || !item.value("index", nlohmann::json()).is_number_integer()) {
      Log::Error("Notifications: dropped a damaged entry of " + FilePath().string());
      continue;
    }
    Entry e;
    e.index = item["index"].get<int32_t>();
    e.title = item.value("title", "");
    e.text = item.value("text", "");
    e.due = item.value("due", "");
    entries.push_back(std::move(e));
  }
  return entries;
}

void DesktopNotifications::Write(const std::vector<Entry>& entries) const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Entry& e : entries)
    list.push_back({{"index", e.index}, {"title", e.title}, {"text", e.text}, {"due", e.due}});
  WriteFileAtomically(FilePath(), list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n",
                      "Notifications");
}

void DesktopNotifications::startAlarm(int32_t index, const std::string& ticker, const std::string& title,
                                      const std::string& content, int32_t seconds) {
  std::vector<Entry> entries = Read();
  std::erase_if(entries, [index](const Entry& e) { return e.index == index; });
  Entry added{index, title, content, UtcText(now_() + std::max<int32_t>(seconds, 0))};
  Log::Info("Notifications: #" + std::to_string(index) + " \"" + content + "\" due " + added.due);
  entries.push_back(std::move(added));
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
  Write(entries);
}

void DesktopNotifications::cleanAlarm(int32_t index) {
  std::vector<Entry> entries = Read();
  if (std::erase_if(entries, [index](const Entry& e) { return e.index == index; }) == 0) return;
  Log::Info("Notifications: #" + std::to_string(index) + " cancelled");
  Write(entries);
}

NotificationPlugin* Notifications() { return gPlugin; }
void InstallNotifications(NotificationPlugin* plugin) { gPlugin = plugin; }

}  // namespace eng
