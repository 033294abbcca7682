/*
 * Converts dates to and from day counts since 1970 and answers what date and time the game sees
 * now. Now() reads the installed source or the system clock, then adds the day shift that
 * ShiftToDate() worked out. Source and shift sit in one shared state under a mutex, and replacing
 * the source clears the shift. The day arithmetic does not validate its input, while
 * ParseIsoDate() returns real days only.
 */
#include "engine/services/LocalClock.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace eng {

namespace {

namespace chr = std::chrono;

chr::year_month_day ToYmd(CivilDate date) {
  return chr::year{date.year} / chr::month{static_cast<unsigned>(date.month)} /
         chr::day{static_cast<unsigned>(date.day)};
}

struct ClockState {
  std::mutex mutex;
  LocalClock::Source source;
  int64_t shiftDays = 0;
};

ClockState& State() {
  static ClockState state;
  return state;
}

// The digit check is needed because from_chars would accept a minus sign, so "-123" would pass as
// a four-character year. Empty text fails in from_chars.
bool ParseDigits(std::string_view text, int& out) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool IsValidDate(CivilDate date) {
  // Tested before the conversion because chrono keeps month and day in a byte, where 257 need not
  // stay out of range.
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return false;
  return ToYmd(date).ok();
}

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const chr::year_month_day_last last{chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::last};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

int64_t DaysSinceEpoch(CivilDate date) { return chr::sys_days{ToYmd(date)}.time_since_epoch().count(); }

CivilDate DateFromDaysSinceEpoch(int64_t days) {
  const chr::year_month_day ymd{chr::sys_days{chr::days{days}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

int WeekdayOf(CivilDate date) {
  return static_cast<int>(chr::weekday{chr::sys_days{ToYmd(date)}}.c_encoding());
}

std::optional<CivilDate> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  CivilDate date;
  if (!ParseDigits(text.substr(0, 4), date.year) || !ParseDigits(text.substr(5, 2), date.month) ||
      !ParseDigits(text.substr(8, 2), date.day))
    return std::nullopt;
  if (!IsValidDate(date)) return std::nullopt;
  return date;
}

std::string FormatIsoDate(CivilDate date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

LocalDateTime LocalClock::SystemNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
}

LocalDateTime LocalClock::Now() {
  ClockState& state = State();
  Source source;
  int64_t shift = 0;
  {
    // The lock covers only the copy: a source that called SetSource() while this mutex was held
    // would deadlock.
    std::lock_guard<std::mutex> lock(state.mutex);
    source = state.source;
    shift = state.shiftDays;
  }
  LocalDateTime now = source ? source() : SystemNow();
  // With a shift of 3, 27 February 2024 becomes 1 March 2024.
  if (shift != 0) now.date = DateFromDaysSinceEpoch(DaysSinceEpoch(now.date) + shift);
  return now;
}

void LocalClock::ShiftToDate(CivilDate date) {
  ClockState& state = State();
  Source source;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    source = state.source;
  }
  // Read without the current shift, so a new shift replaces the old: on a real 10 May, asking for
  // 15 May stores 5, then asking for 12 May stores 2.
  const CivilDate real = (source ? source() : SystemNow()).date;
  std::lock_guard<std::mutex> lock(state.mutex);
  state.shiftDays = DaysSinceEpoch(date) - DaysSinceEpoch(real);
}

void LocalClock::SetSource(Source source) {
  ClockState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.source = std::move(source);
  // The old shift was measured against the previous source's date.
  state.shiftDays = 0;
}

}  // namespace eng
