/*
 * Checks a strtod-based number reader and a printf-based number writer against std::from_chars and
 * std::to_chars, which serve as the reference. Parsing cases run both readers over the same
 * characters, as double and as float, and compare error code, stop position and value. The writing
 * case reads each text back and then compares significant digits alone, since two writers may pick
 * different notation for the same number.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The strtod reading must agree with the standard library's own from_chars on every text: where it
// stops, what it reports and what it reads.
template <typename Float>
void ExpectSameAsStandard(const std::string& text) {
  // Both start from the same -7, so a text such as "abc", which yields no value, still compares
  // equal at the end; a reader that stored 0 on failure would show up as 0 against -7.
  Float ours = -7, standard = -7;
  const char* first = text.data();
  const char* last = first + text.size();
  const std::from_chars_result a = eng::FromCharsByStrtod(first, last, ours);
  const std::from_chars_result b = std::from_chars(first, last, standard);
  EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
  EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
  // NaN is unequal even to itself, so EXPECT_EQ would fail on "nan" although both readers agree.
  if (std::isnan(standard)) {
    EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
  } else {
    EXPECT_EQ(ours, standard) << '"' << text << '"';
  }
}

TEST(FromChars, ReadsFloatsAsTheStandardLibraryDoes) {
  const char* texts[] = {
      "0", "-0", "1", "42.5", "-3.25", "1e3", "2.5E-2", ".5", "5.", "0.1", "1.7976931348623157e308",
      "123abc", "1.5 ", "1e", "1e+", "-", "", " 1", "+1", "\t2", "0x10", "-0x1p3", "abc",
      "inf", "-Infinity", "nan", "1e400", "-1e400", "1e-400", "3.4028236e38", "1e-50", "00012", "1,5",
  };
  for (const char* text : texts) {
    ExpectSameAsStandard<double>(text);
    ExpectSameAsStandard<float>(text);
  }
}

TEST(FromChars, LeavesTheValueAloneOnFailure) {
  for (const char* text : {"", "x", "+2", " 3", "1e999"}) {
    double value = 9;
    const std::string s = text;
    eng::FromCharsByStrtod(s.data(), s.data() + s.size(), value);
    EXPECT_EQ(value, 9) << '"' << text << '"';
  }
}

TEST(FromChars, ReadsOnlyTheGivenRange) {
  const std::string text = "12.5e3";
  double value = 0;
  // The range stops before "e3", so a reader that ran on to the string's end would give 12500.
  const auto [ptr, ec] = eng::FromChars(text.data(), text.data() + 4, value);  // "12.5"
  EXPECT_EQ(ec, std::errc());
  EXPECT_EQ(ptr, text.data() + 4);
  EXPECT_EQ(value, 12.5);
}

// The printf search gives a text that reads back, with no digit to spare: a store written by either
// build reads the same in both.
TEST(ShortestText, ReadsBackWithTheFewestDigits) {
  const double values[] = {0, -0.0, 1, 0.5, -2.25, 0.1, 1.0 / 3, 2.0 / 3, 100, 123456789, 1e15, 1e16, 1e21,
                           1e-5, 0.0001, 1.7976931348623157e308, 5e-324, 3.14159, 60.000001, 1234.5678};
  for (double value : values) {
    const std::string ours = eng::ShortestTextByPrintf(value);
    EXPECT_EQ(std::strtod(ours.c_str(), nullptr), value) << ours;
    char standard[64];
    const auto [end, ec] = std::to_chars(standard, standard + sizeof standard, value);
    ASSERT_EQ(ec, std::errc());
    // Reduces a text to its significant digits: the exponent is cut off, sign and point are
    // dropped, then zeros at both ends go. "100" and "1e+02" both become "1"; a text of zeros
    // alone becomes "0".
    auto digits = [](std::string_view text) {
      const size_t exponent = text.find_first_of("eE");
      text = text.substr(0, exponent);
      std::string kept;
      for (char c : text)
        if (c >= '0' && c <= '9') kept += c;
      const size_t first = kept.find_first_not_of('0');
      if (first == std::string::npos) return std::string("0");
      kept = kept.substr(first);
      while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
      return kept;
    };
    EXPECT_EQ(digits(ours), digits(std::string_view(standard, end - standard))) << ours;
  }
}

}  // namespace
