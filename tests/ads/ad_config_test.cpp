/*
 * Checks how ad settings travel from text to typed options. The first tests call the static
 * parsers of AdConfig directly, with ordinary, malformed and very large strings. The AdConfigRead
 * fixture then starts a run with chosen remote settings and calls Init, to check values, defaults
 * and the moment at which late settings are read. The last tests load the bundled settings file,
 * alone and with another file laid over it. Each run lives in a ServiceWorld, which has to exist
 * before AdConfig::Instance is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/AdConfig.h"
#include "engine/services/LogCapture.h"
#include "tests/support/ServiceWorld.h"
#include "tests/support/TempDir.h"

namespace {

using game::AdConfig;
using game::AdOpts;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Copies the options into a vector, so a comparison checks their order as well as their content.
Entries EntriesOf(const AdOpts& opts) { return Entries(opts.begin(), opts.end()); }

struct ParseCase {
  const char* text;
  Entries expected;
};

// Rows to note: a repeated key keeps its first place but takes the later value, so "k=1;j=2;k=3"
// gives k=3 before j=2. Blanks stay part of key and value, an entry without a key or without "="
// is dropped, and an empty value is kept.
TEST(AdOptionStrings, EntriesFollowTheFirstEqualsSignAndTheFirstOccurrenceOrder) {
  const std::vector<ParseCase> cases{
      {"", {}},
      {"banner_on=1;interstitial_on=0;video_on=1", {{"banner_on", "1"}, {"interstitial_on", "0"}, {"video_on", "1"}}},
      {"redirect_url=market://details?id=a.b", {{"redirect_url", "market://details?id=a.b"}}},
      {"a=b=c", {{"a", "b=c"}}},
      {"noequals;=value;k=v", {{"k", "v"}}},
      {"k=1;j=2;k=3", {{"k", "3"}, {"j", "2"}}},
      {" k = 1 ", {{" k ", " 1 "}}},
      {";;;", {}},
      {"k=", {{"k", ""}}},
      {"=", {}},
      {"k=1;", {{"k", "1"}}},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(EntriesOf(AdConfig::ParserParams2Dict(c.text)), c.expected) << c.text;
}

// Unlike the dictionary parser, this one splits at each "=", so "c=d=e" has three parts and "g"
// one, and both are dropped. "=f" stays with its empty key, and both entries for "a" stay in
// order.
TEST(AdOptionStrings, TheListParserKeepsOnlyTwoPartEntriesWithDuplicatesAndEmptyKeys) {
  const Entries expected{{"a", "b"}, {"", "f"}, {"a", "c"}, {"h", ""}};
  EXPECT_EQ(AdConfig::ParserParams("a=b;c=d=e;=f;g;a=c;h="), expected);
  EXPECT_TRUE(AdConfig::ParserParams("").empty());
}

// The default is -9, which no valid row yields, so an expected -9 also marks the rows that must
// log a warning.
TEST(AdOptionStrings, IntegersAreSignedDecimalsWithBlanksAroundAndAnythingElseIsTheDefault) {
  const std::vector<std::pair<std::string, int>> cases{
      {" 42 ", 42},  {"+7", 7},       {"-3", -3},        {"0", 0},     {"2147483647", 2147483647},
      {"2147483648", -9}, {"-2147483649", -9}, {"1.0", -9}, {"0x10", -9}, {"", -9},
      {"--1", -9},   {"+-1", -9},     {"1 2", -9},       {"true", -9}, {"\t5\n", 5},
      {"\xd9\xa1", -9}, {"1e3", -9},  {"++1", -9},
  };
  for (const auto& [text, value] : cases) {
    // A new capture for each row keeps the warning count to that row alone.
    eng::LogCapture log;
    AdOpts opts;
    opts.Set("n", text);
    EXPECT_EQ(AdConfig::GetOptAsInt(&opts, "n", -9), value) << "\"" << text << "\"";
    // What does not read as a number is told, so a typo does not switch a network off unseen.
    EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), value == -9 ? 1u : 0u) << "\"" << text << "\"";
  }
  eng::LogCapture log;
  AdOpts typo;
  typo.Set("admob_b", "99999999999");
  EXPECT_EQ(AdConfig::GetOptAsInt(&typo, "admob_b", 0), 0);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "AdConfig option admob_b = \"99999999999\" is not a whole number of 32 bits; read as 0"));
  // Null options are allowed and give the default, for numbers and for strings.
  EXPECT_EQ(AdConfig::GetOptAsInt(nullptr, "n", 4), 4);
  EXPECT_EQ(AdConfig::GetOptAsString(nullptr, "n", "d"), "d");
}

// Strings a broken or hostile remote value could hold: the parse never fails, never yields an empty
// key, and never leaks a separator into a key.
TEST(AdOptionStrings, HostileStringsParseIntoWellFormedEntries) {
  // The length is passed because the text holds a zero byte; without it the string would end after
  // "a=1".
  std::string nul("a=1\0b=2", 7);
  const std::vector<std::string> hostile{
      std::string(100000, ';'), std::string(50000, '='), nul, "=;=;=;", "k=%00%ff;\xff\xfe=\x80",
      "a=" + std::string(100000, 'x'), "ключ=значение;🎮=1", "k=1\r\nad_is_open=1", "; ;= ;=;k", "\\=\\;\"=\"",
      std::string("k=\x01\x02\x03"), "a=b;" + std::string(2000, 'a') + "=1",
  };
  for (const std::string& text : hostile) {
    const AdOpts opts = AdConfig::ParserParams2Dict(text);
    for (const auto& [key, value] : opts) {
      EXPECT_FALSE(key.empty());
      EXPECT_EQ(key.find(';'), std::string::npos);
      EXPECT_EQ(key.find('='), std::string::npos);
      // Only ";" is ruled out in a value. An "=" may occur there, since the cut is made at the
      // first one of an entry.
      EXPECT_EQ(value.find(';'), std::string::npos);
    }
  }
  // A line break does not separate entries: the second line belongs to the value of "k" and cannot
  // switch ads on.
  EXPECT_EQ(AdConfig::ParserParams2Dict("k=1\r\nad_is_open=1").Find("ad_is_open"), nullptr);
}

// A settings file may hold a megabyte: a value of that many distinct entries, each given twice, keeps every
// entry once, in its first place, with the later value (this took the start-up 40 s when each entry was
// looked up among all the others before it).
TEST(AdOptionStrings, AValueOfAMegabyteOfEntriesKeepsEachOnceWithItsLaterValue) {
  // Chosen to come close to the limit checked below. An entry has four characters besides its
  // digits, so one pass takes 519,890 bytes and two take 1,039,780, against 1,048,576 in a
  // megabyte.
  constexpr int kEntries = 59000;
  std::string text;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < kEntries; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(pass) + ";";
  ASSERT_LE(text.size(), std::size_t{1} << 20);
  const AdOpts opts = AdConfig::ParserParams2Dict(text);
  ASSERT_EQ(opts.size(), static_cast<std::size_t>(kEntries));
  int i = 0;
  for (const auto& [key, value] : opts) {
    // ASSERT ends the test at the first wrong entry instead of reporting thousands. The value "1"
    // comes from the second pass, while the order comes from the first.
    ASSERT_EQ(key, "k" + std::to_string(i));
    ASSERT_EQ(value, "1");
    ++i;
  }
  EXPECT_EQ(*opts.Find("k58999"), "1");
  EXPECT_EQ(opts.Find("k59000"), nullptr);
}

// Each Read starts a new run with the given settings and calls Init in it. An empty map stands for
// settings that have not arrived, so the config is not ready afterwards; a single unrelated key is
// enough for Init to read at once.
class AdConfigRead : public ::testing::Test {
 protected:
  AdConfig& Read(std::map<std::string, std::string> settings) {
    world.reset();  // the last run ends before the next begins
    world = std::make_unique<testsupport::ServiceWorld>(std::move(settings));
    AdConfig* config = AdConfig::Instance();
    config->Init();
    return *config;
  }
  std::unique_ptr<testsupport::ServiceWorld> world;
};

TEST_F(AdConfigRead, ReadyRemoteSettingsAreReadInsideInitWithTheirSwitchesAndNumbers) {
  auto settings = testsupport::AllAdsOn();
  // The blank before 4 is deliberate, as numbers allow blanks around them. The redirect link holds
  // an "=" of its own, which must survive the parse.
  settings["app_opts"] = "ad_is_open=1;ad_after_rate=2;rate_interval= 4;force_redirect=1;redirect_url=market://details?id=a.b;resume_ad=7";
  // A provider is kept when its number is not zero, negative ones included: admob and fourth stay.
  // "other" is 0 and "x" reads as 0, so both drop out.
  settings["ad_provider"] = "admob=-1;other=0;third=x;fourth=3";
  settings["notification"] = "time_span=12,abc,48,-5,99999,8760";
  eng::LogCapture log;
  AdConfig& c = Read(settings);
  ASSERT_TRUE(c.ready());
  EXPECT_EQ(c.providers, (std::vector<std::string>{"admob", "fourth"}));
  EXPECT_TRUE(c.adIsOpen());
  EXPECT_FALSE(c.adAfterRate()) << "2 is not a switched-on value";
  EXPECT_EQ(c.rateInterval(), 4);
  EXPECT_TRUE(c.forceRedirect());
  EXPECT_EQ(c.redirectUrl(), "market://details?id=a.b");
  EXPECT_EQ(c.adResume(), 7);
  EXPECT_TRUE(c.showBanner() && c.showInterstitial() && c.showRewardedVideo());
  EXPECT_EQ(c.showInterstitialInterval(), 3);
  // The delays that remain keep their order. 8760 is accepted and 99999 is not, so the upper limit
  // lies between them.
  EXPECT_EQ(c.notificationTimeSpan(), (std::vector<int32_t>{12, 48, 8760}));
  EXPECT_EQ(c.bannerPosition(), game::AdBannerPosition::Bottom);
  // The provider count is taken before filtering, four although two are kept. The notification
  // count is that of the delays that remain, three out of six.
  for (const char* line : {"AdConfig OnInit Start.", "ad_provider opts count: 4", "OnInit ad provider = admob, state: -1",
                           "OnInit ad provider = third, state: 0", "app_opts count: 6", "ad_opts count: 3",
                           "interstitial_opts_extra count: 1", "notification count: 3"})
    EXPECT_TRUE(log.Contains(line)) << line;
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 3u) << "abc, -5 and 99999 are skipped";
}

// Settings that are there but lack the expected keys still make the config ready, with ads off and
// the three default reminder delays.
TEST_F(AdConfigRead, MissingKeysTakeTheirDefaultsAndTheIntervalEndsAtZero) {
  AdConfig& c = Read({{"unrelated", "x=1"}});
  ASSERT_TRUE(c.ready());
  EXPECT_TRUE(c.providers.empty());
  EXPECT_FALSE(c.adIsOpen());
  EXPECT_EQ(c.showInterstitialInterval(), 0) << "not the 3 set before reading";
  EXPECT_EQ(c.notificationTimeSpan(), (std::vector<int32_t>{24, 72, 120}));
  EXPECT_EQ(c.redirectUrl(), "");
}

// The switch compares the number and not the text: " 1" and "01" are on, while "true" is no number
// and stays off. In the last row the later 0 replaces the 1.
TEST_F(AdConfigRead, SwitchesAreOnOnlyForExactlyOne) {
  for (const auto& [text, on] : std::vector<std::pair<std::string, bool>>{
           {"ad_is_open=1", true}, {"ad_is_open= 1", true}, {"ad_is_open=true", false}, {"ad_is_open=2", false},
           {"ad_is_open=01", true}, {"ad_is_open=", false}, {"ad_is_open=1;ad_is_open=0", false}}) {
    AdConfig& c = Read({{"app_opts", text}});
    EXPECT_EQ(c.adIsOpen(), on) << text;
  }
}

TEST_F(AdConfigRead, WithoutRemoteSettingsTheReadWaitsAndTestsEveryUpdateFromHalfASecond) {
  AdConfig& c = Read({});
  world->Seconds(0.3);
  EXPECT_FALSE(c.ready());
  EXPECT_TRUE(c.GetOpts("app_opts").empty());
  // The values are in place at 0.3 seconds, so only the clock can hold back the read in the loop
  // below.
  eng::RemoteSettings().SetValues({{"app_opts", "ad_is_open=1"}});
  // The small margin allows for rounding in the summed frame times: a clock a hair under 0.5
  // counts as having reached it.
  while (eng::Scheduler().Now() < 0.5 - 1e-9) {
    EXPECT_FALSE(c.ready()) << "no look before the clock reaches 0.5";
    world->Frame();
  }
  EXPECT_TRUE(c.ready()) << "read at the first update at 0.5";
  EXPECT_TRUE(c.adIsOpen());
}

TEST_F(AdConfigRead, AfterHalfASecondEveryUpdateLooksAgain) {
  AdConfig& c = Read({});
  world->Seconds(2);
  eng::RemoteSettings().SetValues({{"app_opts", "ad_is_open=1"}});
  // Setting the values does not trigger a read by itself; the next update does.
  EXPECT_FALSE(c.ready());
  world->Frame();
  EXPECT_TRUE(c.ready());
}

}  // namespace

namespace {

// The settings the game ships with: rewarded videos only, from the sandbox network.
TEST(BundledRemoteSettings, SwitchOnRewardedVideosOnly) {
  testsupport::ServiceWorld world;
  ASSERT_TRUE(eng::RemoteSettings().LoadFile(BRICKVOLLEY_ASSETS_DIR "/remote_settings.json"));
  AdConfig& c = *AdConfig::Instance();
  c.Init();
  ASSERT_TRUE(c.ready());
  EXPECT_TRUE(c.adIsOpen());
  EXPECT_TRUE(c.showRewardedVideo());
  EXPECT_FALSE(c.showBanner());
  EXPECT_FALSE(c.showInterstitial());
  EXPECT_EQ(c.providers, std::vector<std::string>{"admob"});
  const AdOpts ids = c.GetOpts("admob_ids");
  // Only the presence of an id is checked, so the test does not depend on its value.
  EXPECT_FALSE(AdConfig::GetOptAsString(&ids, "admob_v", "").empty());
  const AdOpts video = c.GetOpts("video_opts");
  // The default of 0 makes a missing key fail here just as a switched-off one would.
  EXPECT_GE(AdConfig::GetOptAsInt(&video, "admob_v", 0), 1);
  EXPECT_EQ(c.notificationTimeSpan(), (std::vector<int32_t>{24, 72, 120}));
}

}  // namespace

namespace {

// A publisher's settings file is laid over the bundled one key by key: an empty object is no longer "every
// option off" (ads never ready to show, no reminder), and a key it lacks or spoils keeps the bundled value.
TEST(BundledRemoteSettings, AFilesMissingOrBadKeysKeepTheirBundledValues) {
  struct Case {
    const char* name;
    const char* file;
    bool adIsOpen;
    std::vector<int32_t> reminderHours;
  };
  // The third row gives a number and an array where strings are expected: both are ignored, so ads
  // stay on and the reminders stay as bundled. The last row replaces the reminders alone.
  const std::vector<Case> cases{
      {"an empty object", "{}", true, {24, 72, 120}},
      {"one key replaced", R"({"app_opts": "ad_is_open=0"})", false, {24, 72, 120}},
      {"a key that is not a string", R"({"notification": 48, "app_opts": ["ad_is_open=0"]})", true, {24, 72, 120}},
      {"a key of its own", R"({"notification": "time_span=6"})", true, {6}},
  };
  eng::Log::SetStderrEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ServiceWorld world;
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "remote_settings.json", c.file);
    ASSERT_TRUE(eng::RemoteSettings().LoadOverBundled(BRICKVOLLEY_ASSETS_DIR "/remote_settings.json",
                                                      {dir / "remote_settings.json"}));
    // The file laid on top is named as the source even when, like "{}", it changes nothing.
    EXPECT_EQ(eng::RemoteSettings().Source(), dir / "remote_settings.json");
    AdConfig& config = *AdConfig::Instance();
    config.Init();
    ASSERT_TRUE(config.ready());
    EXPECT_EQ(config.adIsOpen(), c.adIsOpen);
    // No row mentions rewarded videos or providers, so these two checks show that the bundled
    // values lie beneath the file.
    EXPECT_TRUE(config.showRewardedVideo());
    EXPECT_EQ(config.providers, std::vector<std::string>{"admob"});
    EXPECT_EQ(config.notificationTimeSpan(), c.reminderHours);
  }
  eng::Log::SetStderrEnabled(true);
}

}  // namespace
