/*
 * Reads JSON values into int32, bool and string fields, refusing what does not fit. When
 * FieldReader meets a refusal, it logs the value and raises the flag that makes LoadOrForget keep
 * a copy of the stored text. Kind and Kinds use their pointer only to select the overload by type,
 * so null may be passed.
 */
#include "save/RecordFields.h"

#include <cmath>
#include <limits>

#include "engine/services/Log.h"

namespace game {
namespace fields {
namespace {
constexpr size_t kShownChars = 60;
constexpr double kInt32Min = std::numeric_limits<int32_t>::min();
constexpr double kInt32Max = std::numeric_limits<int32_t>::max();
}  // namespace

bool ReadValue(const Json& j, int32_t& out) {
  // Tested before is_number_integer, which is also true for unsigned numbers: read as int64,
  // 18446744073709551615 would become -1 and pass the range check below.
  if (j.is_number_unsigned()) {
    const auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  if (j.is_number_integer()) {
    const auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  if (j.is_number_float()) {
    // Compared as doubles before any conversion: converting 1e20 to an int is undefined.
    const double v = j.get<double>();
    // A double holds both int32 bounds exactly, so the comparison is precise: 2147483647.0 passes,
    // while 2147483648.0 and 1.5 are refused.
    if (!std::isfinite(v) || v != std::trunc(v) || v < kInt32Min || v > kInt32Max) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  return false;
}

bool ReadValue(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

bool ReadValue(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

std::string Kind(const int32_t*) { return "a whole number of 32 bits"; }
std::string Kind(const bool*) { return "true or false"; }
std::string Kind(const std::string*) { return "a text"; }
std::string Kinds(const int32_t*) { return "whole numbers of 32 bits"; }
std::string Kinds(const bool*) { return "true or false values"; }
std::string Kinds(const std::string*) { return "texts"; }

std::string Shown(const Json& j) {
  // The replace handler substitutes invalid UTF-8; the default one would throw in the middle of
  // reporting damage.
  std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > kShownChars) text = text.substr(0, kShownChars) + "...";
  return text;
}

}  // namespace fields

void FieldReader::Damaged(const char* name, const Json& value, const std::string& kind) {
  damaged_ = true;
  eng::Log::Error(record_ + ": \"" + name + "\" holds " + fields::Shown(value) + ", which is not " + kind +
                  "; it keeps its default");
}

// Needs at least one bad element, since bad.first is dereferenced; it points into the parsed
// record, which must still be alive.
void FieldReader::DamagedElements(const char* name, const fields::BadElements& bad) {
  damaged_ = true;
  eng::Log::Error(record_ + ": \"" + name + "\" holds " + std::to_string(bad.count) +
                  (bad.count == 1 ? " element that does" : " elements that do") + " not read (the first: " +
                  fields::Shown(*bad.first) + "); each keeps its default and the others are kept");
}

int32_t SaturatingAdd(int32_t value, int32_t step) {
  int32_t sum = 0;
  if (!__builtin_add_overflow(value, step, &sum)) return sum;
  // A sum overflows only when both numbers have the same sign, so the sign of step tells which end
  // was passed: 2147483647 + 1 stays at the maximum.
  return step > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

}  // namespace game
