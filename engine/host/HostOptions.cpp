/*
 * Turns the command line into HostOptions and prints the usage text. ParseHostOptions walks the
 * arguments once, checks each value with the small parsers above it and stops at the first error
 * or at --help. Names it doesn't know are looked up among the caller's extra options, which are
 * also listed in the usage. Options are written to `out` as they are read, so after a failure it
 * may hold the earlier ones.
 */
#include "engine/host/HostOptions.h"

#include <charconv>
#include <cstdlib>
#include <iomanip>

namespace eng {
namespace {
// Feeds the usage text only. The parser compares names itself, so a new option needs both a row
// here and a branch in ParseHostOptions. An empty `valueName` marks a plain switch.
struct BuiltIn {
  const char* name;
  const char* valueName;
  const char* help;
};
constexpr BuiltIn kBuiltIns[] = {
    {"--data-dir", "DIR", "where saves and the log live (default: the user's data folder)"},
    {"--headless", "", "no window and no sound; fixed 1/60 s frames as fast as the CPU allows"},
    {"--seconds", "S", "quit after S seconds of frames (the clock --input follows)"},
    {"--seed", "N", "seed the game's random generator (default: a random seed, logged)"},
    {"--screenshot", "FILE", "save the last frame as a PNG picture"},
    {"--input", "FILE", "scripted input: lines 'SECONDS down|move|up X Y' (canvas units) or 'SECONDS back'"},
    {"--remote-settings", "FILE", "read the remote settings (ads, reminders) from FILE, a JSON object of strings"},
    {"--ad-fill-rate", "PERCENT", "how often the sandbox ad network fills a request, 0 to 100 (default 90)"},
    {"--date", "YYYY-MM-DD", "the local clock shows this day from start-up on (its time of day stays real)"},
    {"--window", "WxH", "open the window W x H pixels (headless: the size of the offscreen picture)"},
    {"--help", "", "show this help"},
};

// The whole text must be a number: "2.5" passes, "2.5s" stops at the s and fails. The test `out >=
// 0` turns away negatives and NaN alike. `out` is written even on failure.
bool ParseDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0' && out >= 0;
}
// from_chars takes no sign, plus or minus, and no leading space. Empty text and 4294967296, one
// past the largest value, give an error; "12a" parses 12 but stops short of the end, so it fails
// too.
bool ParseU32(const std::string& s, uint32_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
constexpr int kMaxWindowSide = 16384;
// "540x960": two whole numbers of pixels, each from 1 to kMaxWindowSide.
bool ParseSize(const std::string& s, int& width, int& height) {
  const size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  uint32_t w = 0, h = 0;
  // Splitting at the first x leaves "960x2" as the height of "540x960x2", which ParseU32 refuses,
  // as it does the empty height of "540x".
  if (!ParseU32(s.substr(0, x), w) || !ParseU32(s.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
  // Written only once both sides have passed, so a bad size leaves the caller's values alone.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
}  // namespace

void PrintUsage(std::ostream& out, const char* program, const std::vector<ExtraOption>& extras) {
  out << "usage: " << program << " [options]\n";
  auto line = [&](const std::string& name, const std::string& value, const std::string& help) {
    std::string left = value.empty() ? name : name + " " + value;
    // The width pads but doesn't cut: "--remote-settings FILE" has 22 characters, so its help
    // starts two columns further right.
    out << "  " << std::left << std::setw(20) << left << " " << help << "\n";
  };
  for (const BuiltIn& b : kBuiltIns) line(b.name, b.valueName, b.help);
  for (const ExtraOption& e : extras) line(e.name, e.valueName, e.help);
}

ParseResult ParseHostOptions(int argc, const char* const* argv, HostOptions& out,
                             const std::vector<ExtraOption>& extras, std::ostream& usageOut,
                             std::ostream& errorOut) {
  const char* program = argc > 0 ? argv[0] : "brickvolley";
  // Bad command lines end here with status 2 and the usage on the error stream, while --help gives
  // status 0 and uses `usageOut`.
  auto fail = [&](const std::string& why) {
    errorOut << program << ": " << why << "\n";
    PrintUsage(errorOut, program, extras);
    return ParseResult{false, 2};
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      // Moves `i` on as well, so the loop doesn't read the value again as an option.
      v = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      PrintUsage(usageOut, program, extras);
      return {false, 0};
    } else if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      out.dataDir = v;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v) || !ParseDouble(v, s)) return fail("--seconds needs a number of seconds");
      out.seconds = s;
    } else if (arg == "--seed") {
      uint32_t n = 0;
      if (!value(v) || !ParseU32(v, n)) return fail("--seed needs a whole number");
      out.seed = n;
    } else if (arg == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      out.screenshot = v;
    } else if (arg == "--input") {
      if (!value(v) || v.empty()) return fail("--input needs a file name");
      out.inputFile = v;
    } else if (arg == "--remote-settings") {
      if (!value(v) || v.empty()) return fail("--remote-settings needs a file name");
      out.remoteSettingsFile = v;
    } else if (arg == "--ad-fill-rate") {
      uint32_t n = 0;
      if (!value(v) || !ParseU32(v, n) || n > 100) return fail("--ad-fill-rate needs a whole number from 0 to 100");
      out.adFillPercent = static_cast<int>(n);
    } else if (arg == "--date") {
      if (!value(v)) return fail("--date needs a day as YYYY-MM-DD");
      out.date = ParseIsoDate(v);
      // The day must have parsed before its year can be compared with the clock's range.
      if (!out.date) return fail("--date needs a real day as YYYY-MM-DD, not " + v);
      if (out.date->year < kEarliestClockYear || out.date->year > kLatestClockYear)
        return fail("--date needs a day from " + FormatIsoDate({kEarliestClockYear, 1, 1}) + " to " +
                    FormatIsoDate({kLatestClockYear, 12, 31}) + ", not " + v);
    } else if (arg == "--window") {
      if (!value(v) || !ParseSize(v, out.windowWidth, out.windowHeight))
        return fail("--window needs a size in pixels, such as 540x960");
    } else {
      const ExtraOption* extra = nullptr;
      for (const ExtraOption& e : extras)
        if (e.name == arg) extra = &e;
      if (!extra) return fail("unknown option " + arg);
      if (!extra->valueName.empty() && !value(v)) return fail(arg + " needs " + extra->valueName);
      // For a switch without a value, `v` is still empty when it reaches `apply`.
      if (extra->apply && !extra->apply(v)) return fail("bad value for " + arg + ": " + v);
    }
  }
  return {};
}

}  // namespace eng
