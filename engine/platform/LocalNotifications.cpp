/*
 * Keeps scheduled reminders as a JSON list on disk and gives access to the installed plug-in. No
 * list is held in memory: startAlarm and cleanAlarm each read the whole file, edit the entries and
 * write all of them back. What Read drops as damaged is therefore gone from the file after the
 * next Write. Nothing here fires a reminder; an entry just records when it is due.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "engine/services/RegularFile.h"

namespace eng {
namespace {

// Borrowed, never deleted here: whoever installs a plug-in keeps it alive until another one or
// null takes its place.
NotificationPlugin* gPlugin = nullptr;

std::string UtcText(std::time_t at) {
  std::tm tm{};
  gmtime_r(&at, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// A text member: missing reads as empty; any other kind of value is damage.
bool ReadText(const nlohmann::json& item, const char* key, std::string& out) {
  const auto it = item.find(key);
  if (it == item.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// An entry whose index is a whole number the plug-in can schedule and whose texts are texts; nullopt otherwise.
std::optional<DesktopNotifications::Entry> ReadEntry(const nlohmann::json& item) {
  if (!item.is_object()) return std::nullopt;
  const auto index = item.find("index");
  if (index == item.end() || !index->is_number_integer()) return std::nullopt;
  // The JSON library stores a parsed non-negative integer as unsigned and a negative one as
  // signed, so each is checked in its own type. The check has to come before get<int32_t>, which
  // converts without a range test: 4294967297 would turn into index 1.
  const bool fits = index->is_number_unsigned()
                        ? index->get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int32_t>::max()}
                        : std::in_range<int32_t>(index->get<std::int64_t>());
  if (!fits) return std::nullopt;
  DesktopNotifications::Entry e;
  e.index = index->get<int32_t>();
  if (!ReadText(item, "title", e.title) || !ReadText(item, "text", e.text) || !ReadText(item, "due", e.due))
    return std::nullopt;
  return e;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path dataDir, std::function<std::time_t()> now)
    : dataDir_(std::move(dataDir)), now_(std::move(now)) {
  // Calling an empty std::function throws, so the system clock stands in when no clock is given.
  if (!now_) now_ = [] { return std::time(nullptr); };
  // Made once the game holds the data folder's lock: no live writer owns what a killed run left behind.
  RemoveTemporaryFiles(FilePath(), "Notifications");
}

std::vector<DesktopNotifications::Entry> DesktopNotifications::Read() const {
  std::vector<Entry> entries;
  const FileRead read = ReadRegularFile(FilePath(), kMaxFileBytes);
  // A missing file is normal before the first reminder is written, so it is not logged.
  if (read.outcome == FileRead::Outcome::Missing) return entries;
  if (!read.ok()) {
    Log::Error("Notifications: cannot read " + FilePath().string() + " (" + read.why + "); starting a new list");
    return entries;
  }
  // With exceptions turned off, text that is not JSON gives a discarded value, which is not an
  // array; bad syntax and a wrong top-level type thus both end in the branch below.
  const nlohmann::json list = nlohmann::json::parse(read.text, nullptr, false);
  if (!list.is_array()) {
    Log::Error("Notifications: " + FilePath().string() + " is damaged; starting a new list");
    return entries;
  }
  for (const nlohmann::json& item : list) {
    std::optional<Entry> e = ReadEntry(item);
    if (!e) {
      Log::Error("Notifications: dropped a damaged entry of " + FilePath().string());
      continue;
    }
    entries.push_back(std::move(*e));
  }
  return entries;
}

void DesktopNotifications::Write(const std::vector<Entry>& entries) const {
  // The ordered type writes the members in the order given here, where plain json would sort them
  // by key.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Entry& e : entries)
    list.push_back({{"index", e.index}, {"title", e.title}, {"text", e.text}, {"due", e.due}});
  // The replace handler puts U+FFFD in place of invalid UTF-8, on which dump would throw by
  // default.
  WriteFileAtomically(FilePath(), list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n",
                      "Notifications");
}

void DesktopNotifications::startAlarm(int32_t index, const std::string& ticker, const std::string& title,
                                      const std::string& content, int32_t seconds) {
  std::vector<Entry> entries = Read();
  std::erase_if(entries, [index](const Entry& e) { return e.index == index; });
  // A negative delay counts as 0, so it is due now. With the clock at 0 and a delay of 90, due
  // reads 1970-01-01T00:01:30Z.
  Entry added{index, title, content, UtcText(now_() + std::max<int32_t>(seconds, 0))};
  Log::Info("Notifications: #" + std::to_string(index) + " \"" + content + "\" due " + added.due);
  entries.push_back(std::move(added));
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
  Write(entries);
}

void DesktopNotifications::cleanAlarm(int32_t index) {
  std::vector<Entry> entries = Read();
  // An unknown index leaves the file untouched, even one that Read found damaged.
  if (std::erase_if(entries, [index](const Entry& e) { return e.index == index; }) == 0) return;
  Log::Info("Notifications: #" + std::to_string(index) + " cancelled");
  Write(entries);
}

NotificationPlugin* Notifications() { return gPlugin; }
void InstallNotifications(NotificationPlugin* plugin) { gPlugin = plugin; }

}  // namespace eng
