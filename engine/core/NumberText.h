#pragma once
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace eng {

/// std::from_chars's general decimal form read with strtod: the same texts accepted (no leading blank,
/// no '+', no hex form) and the same errors. For standard libraries without a floating-point
/// from_chars (libc++ before 20, the browser build's).
template <typename Float>
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, Float& value) {
  static_assert(std::is_floating_point_v<Float>);
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  const bool refused = digits == last || *digits == '+' || *digits == ' ' || *digits == '\t' || *digits == '\n' ||
                       *digits == '\r' || *digits == '\f' || *digits == '\v';
  if (refused) return {first, std::errc::invalid_argument};
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    value = digits == first ? Float(0) : -Float(0);  // the decimal form reads the "0" and stops at the 'x'
    return {digits + 1, std::errc()};
  }
  const std::string text(first, last);  // strtod needs the end marked
  char* end = nullptr;
  errno = 0;
  const long double read = std::strtold(text.c_str(), &end);
  const auto used = end - text.c_str();
  if (used == 0) return {first, std::errc::invalid_argument};
  const Float narrowed = static_cast<Float>(read);
  const bool tooSmall = read != 0 && narrowed == 0;
  const bool tooLarge = std::isinf(narrowed) && !std::isinf(read);
  if (errno == ERANGE || tooSmall || tooLarge)
    return {first + used, std::errc::result_out_of_range};
  value = narrowed;
  return {first + used, std::errc()};
}

/// std::from_chars for every arithmetic type, floating point included on every standard library.
template <typename Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
  if constexpr (std::is_floating_point_v<Number>)
    return FromCharsByStrtod(first, last, value);
  else
#endif
    return std::from_chars(first, last, value);
}

/// The shortest decimal text of `value` that reads back to it, found with printf's %g by rising
/// precision: what std::to_chars gives, for standard libraries without its floating-point form.
inline std::string ShortestTextByPrintf(double value) {
  char buffer[32];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value || std::isnan(value)) break;
  }
  return buffer;
}

/// The shortest decimal text of `value` that reads back to it (std::to_chars's).
inline std::string ShortestText(double value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 140000
  return ShortestTextByPrintf(value);
#else
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
#endif
}

}  // namespace eng
