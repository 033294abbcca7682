/*
 * Feeds command lines to ParseHostOptions and checks the options it fills in, the text it prints
 * and its verdict. A good line gives run as true; help stops the run with exit code 0, and a bad
 * or unknown option stops it with 2. Options that a game adds travel through the same parser as
 * the built-in ones. Cases that are refused get an options object of their own, so no value
 * carries over.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/host/HostOptions.h"

using namespace eng;

namespace {
// Puts a program name in front, because parsing starts after argv[0], and joins both output
// streams into one string so that a test can search the text without caring which stream carried
// it.
ParseResult Parse(std::vector<const char*> args, HostOptions& out, std::vector<ExtraOption> extras = {},
                  std::string* err = nullptr) {
  args.insert(args.begin(), "brickvolley");
  std::ostringstream o, e;
  ParseResult r = ParseHostOptions(static_cast<int>(args.size()), args.data(), out, extras, o, e);
  if (err) *err = e.str() + o.str();
  return r;
}
}  // namespace

TEST(HostOptionsTest, ReadsEveryOption) {
  HostOptions o;
  int turns = 0;
  // An extra option consists of its flag, the word for its value in the help, a description and a
  // handler that stores the value and returns whether it accepts it.
  std::vector<ExtraOption> extras{{"--autoplay", "N", "play N turns", [&](const std::string& v) {
                                     turns = std::stoi(v);
                                     return turns > 0;
                                   }}};
  ParseResult r = Parse({"--data-dir", "/tmp/x", "--headless", "--seconds", "2.5", "--seed", "42", "--screenshot",
                         "out.png", "--input", "in.txt", "--window", "1280x800", "--autoplay", "30"},
                        o, extras);
  EXPECT_TRUE(r.run);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.inputFile, "in.txt");
  EXPECT_EQ(o.windowWidth, 1280);
  EXPECT_EQ(o.windowHeight, 800);
  EXPECT_EQ(turns, 30);
}

TEST(HostOptionsTest, BadOrUnknownOptionsPrintUsageAndExitWithTwo) {
  struct Case {
    std::vector<const char*> args;
  };
  // The cases cover an unknown flag, flags without their value, and values out of form or range. A
  // window needs two positive, bounded numbers around a single x, so "0x800" counts as a width of
  // zero and "1280x800x2" has a part too many.
  for (const Case& c : std::vector<Case>{{{"--bogus"}}, {{"--seconds"}}, {{"--seconds", "soon"}},
                                         {{"--seed", "-3"}}, {{"--data-dir"}}, {{"--window"}},
                                         {{"--window", "1280"}}, {{"--window", "0x800"}},
                                         {{"--window", "1280x-8"}}, {{"--window", "99999x800"}},
                                         {{"--window", "1280x800x2"}}}) {
    HostOptions o;
    std::string err;
    ParseResult r = Parse(c.args, o, {}, &err);
    EXPECT_FALSE(r.run) << c.args[0];
    EXPECT_EQ(r.exitCode, 2) << c.args[0];
    EXPECT_NE(err.find("usage:"), std::string::npos);
  }
}

TEST(HostOptionsTest, HelpExitsWithZero) {
  HostOptions o;
  std::string text;
  // The handler is left empty, since help lists the option without calling it.
  ParseResult r = Parse({"--help"}, o, {{"--autoplay", "N", "play N classic turns", {}}}, &text);
  EXPECT_FALSE(r.run);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(text.find("--autoplay N"), std::string::npos);
  EXPECT_NE(text.find("--screenshot FILE"), std::string::npos);
}

TEST(HostOptionsTest, DateTakesOnlyARealDay) {
  HostOptions o;
  EXPECT_TRUE(Parse({"--date", "2025-03-31"}, o).run);
  ASSERT_TRUE(o.date.has_value());
  EXPECT_EQ(*o.date, (CivilDate{2025, 3, 31}));
  // Each fails for its own reason: February has no 30th day, the second is no date, and the third
  // lacks the leading zeros of month and day.
  for (const char* bad : {"2025-02-30", "tomorrow", "2025-3-1"}) {
    HostOptions rejected;
    std::string err;
    ParseResult r = Parse({"--date", bad}, rejected, {}, &err);
    EXPECT_FALSE(r.run) << bad;
    EXPECT_EQ(r.exitCode, 2) << bad;
  }
}

// The saved calendar keeps the years 1970 to 9999: a day outside them would cost the player's record at the
// next start, so it is refused with a clear word, while the first and last days it keeps are taken.
TEST(HostOptionsTest, DateTakesOnlyTheYearsTheSavesKeep) {
  for (const char* edge : {"1970-01-01", "9999-12-31"}) {
    HostOptions o;
    EXPECT_TRUE(Parse({"--date", edge}, o).run) << edge;
    // Formatting the parsed day again shows that both edges come through unchanged.
    EXPECT_EQ(FormatIsoDate(*o.date), edge);
  }
  // All three are well formed, so it is the range that refuses them, and the message must quote
  // the text as it was given.
  for (const char* early : {"1969-12-31", "0000-01-01", "1066-10-14"}) {
    HostOptions rejected;
    std::string err;
    ParseResult r = Parse({"--date", early}, rejected, {}, &err);
    EXPECT_FALSE(r.run) << early;
    EXPECT_EQ(r.exitCode, 2) << early;
    EXPECT_NE(err.find(std::string("--date needs a day from 1970-01-01 to 9999-12-31, not ") + early),
              std::string::npos)
        << err;
  }
}

TEST(HostOptionsTest, RemoteSettingsFileAndABoundedAdFillRate) {
  HostOptions o;
  ASSERT_TRUE(Parse({"--remote-settings", "pub.json", "--ad-fill-rate", "0"}, o).run);
  EXPECT_EQ(o.remoteSettingsFile, "pub.json");
  EXPECT_EQ(o.adFillPercent, 0);
  // 101 and -1 lie just outside the percentages from 0 to 100, and "50%" must not pass on the
  // strength of its leading digits.
  for (const char* bad : {"101", "-1", "50%", ""}) {
    HostOptions rejected;
    std::string err;
    ParseResult r = Parse({"--ad-fill-rate", bad}, rejected, {}, &err);
    EXPECT_FALSE(r.run) << bad;
    EXPECT_EQ(r.exitCode, 2) << bad;
  }
  HostOptions none;
  EXPECT_FALSE(Parse({"--remote-settings"}, none).run);
}
