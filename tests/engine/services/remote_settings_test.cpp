/*
 * Checks how RemoteSettingsStore picks a settings file and which values it takes, then how window
 * events and pause reports become background and pause state. LoadFirst tries paths in order and
 * stops at the first that holds a JSON object; LoadOverBundled starts from a bundled file and lays
 * the first loadable file over it key by key. Tests write small files into a temporary folder,
 * load them into a new store, and compare the source, the values and the captured log. The pause
 * test uses AppPause, whose state is static, and so resets it before and after use.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/AppPause.h"
#include "engine/platform/Input.h"
#include "engine/services/LogCapture.h"
#include "engine/services/RemoteSettings.h"
#include "tests/support/TempDir.h"

#include <SDL.h>

namespace {

using eng::RemoteSettingsStore;

// The list puts a missing file, cut-off JSON and a JSON array ahead of good.json, so three
// failures must be passed over. From good.json only "app_opts" and "e" are strings, hence a count
// of 2; later.json is not merged in, as its "x" would make it 3.
TEST(RemoteSettings, TheFirstReadableFileWinsAndNonStringsAreLeftOut) {
  testsupport::TempDir dir;
  std::ofstream(dir.Path() / "broken.json") << "{\"app_opts\": ";
  std::ofstream(dir.Path() / "list.json") << "[\"app_opts\"]";
  std::ofstream(dir.Path() / "good.json") << R"({"app_opts": "ad_is_open=1", "n": 3, "o": {"a": "b"}, "e": ""})";
  std::ofstream(dir.Path() / "later.json") << R"({"x": "y"})";
  eng::LogCapture log;
  RemoteSettingsStore store;
  int updates = 0;
  store.AddUpdatedListener([&] { ++updates; });
  EXPECT_EQ(store.GetCount(), 0);
  ASSERT_TRUE(store.LoadFirst({dir.Path() / "missing.json", dir.Path() / "broken.json", dir.Path() / "list.json",
                               dir.Path() / "good.json", dir.Path() / "later.json"}));
  EXPECT_EQ(store.Source(), dir.Path() / "good.json");
  EXPECT_EQ(store.GetCount(), 2);
  EXPECT_EQ(store.GetString("app_opts"), "ad_is_open=1");
  // GetString gives an empty string for an absent key as well, so HasKey is what tells a stored
  // empty value from no value.
  EXPECT_TRUE(store.HasKey("e"));
  EXPECT_FALSE(store.HasKey("n"));
  EXPECT_EQ(store.GetString("absent"), "");
  // The listener runs once for the whole load, not once per failed file or per key.
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 1u) << "the missing file";
  // The four errors are broken.json, list.json, the number "n" and the object "o".
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 4u) << "two files skipped, two values left out";
}

TEST(RemoteSettings, NoReadableFileLeavesTheSettingsEmpty) {
  testsupport::TempDir dir;
  std::ofstream(dir.Path() / "empty.json") << "";
  eng::LogCapture log;
  RemoteSettingsStore store;
  // The second path is the folder itself: it exists but cannot be read as a file, and it must fail
  // like the empty one.
  EXPECT_FALSE(store.LoadFirst({dir.Path() / "empty.json", dir.Path()}));
  EXPECT_EQ(store.GetCount(), 0);
}

// A settings file is a few short texts; one past the size a settings file may have is not read into memory
// (nor its values into the log) and the next source is tried.
TEST(RemoteSettings, AFileLargerThanASettingsFileMayBeIsSkippedForTheNext) {
  testsupport::TempDir dir;
  const std::string head = R"({"app_opts": ")";
  const std::string tail = "\"}";
  // Writes valid JSON of exactly the given size by padding the value. The head is 14 bytes and the
  // tail 2, so a file of 1048576 bytes holds a value of 1048560. Both files are well formed, which
  // leaves size as the only reason to skip one.
  auto write = [&](const char* name, std::size_t bytes) {
    std::ofstream(dir.Path() / name) << head << std::string(bytes - head.size() - tail.size(), 'a') << tail;
  };
  write("huge.json", RemoteSettingsStore::kMaxFileBytes + 1);
  write("largest.json", RemoteSettingsStore::kMaxFileBytes);
  eng::Log::SetStderrEnabled(false);
  eng::LogCapture log;
  RemoteSettingsStore store;
  ASSERT_TRUE(store.LoadFirst({dir.Path() / "huge.json", dir.Path() / "largest.json"}));
  EXPECT_EQ(store.Source(), dir.Path() / "largest.json");
  EXPECT_EQ(store.GetString("app_opts").size(), RemoteSettingsStore::kMaxFileBytes - head.size() - tail.size());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "RemoteSettings: " + (dir.Path() / "huge.json").string() +
                                                     " is larger than 1048576 bytes, skipped"));
}

TEST(AppPause, TheWindowLeavingAndComingBackIsThePauseAndResumeOfTheApp) {
  // Minimizing, losing focus and hiding each put the app in the background; restoring and gaining
  // focus bring it back. Each leaving event but the last is undone before the next, so each is
  // seen to work alone.
  eng::InputState input;
  auto window = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    input.HandleEvent(e);
  };
  EXPECT_FALSE(input.InBackground());
  window(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(input.InBackground());
  window(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(input.InBackground());
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(input.InBackground());
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_FALSE(input.InBackground());
  window(SDL_WINDOWEVENT_HIDDEN);
  EXPECT_TRUE(input.InBackground());

  eng::AppPause::Reset();
  std::vector<bool> heard;
  eng::AppPause::AddListener([&](bool paused) { heard.push_back(paused); });
  // The second true and the second false repeat the state already reported and must not reach the
  // listener. The first true does, so the state after Reset counts as not paused.
  for (bool paused : {true, true, false, false, true}) eng::AppPause::Report(paused);
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true})) << "only changes are reported";
  // The listener refers to the local vector, so it must not be called once this test has returned.
  eng::AppPause::Reset();
}

}  // namespace

namespace {

// Each key a file lacks or holds as something other than a string keeps its bundled value, with a log line
// that names it; a file that does not load at all gives way to the next, and with none the bundled stand.
TEST(RemoteSettings, AFileIsLaidOverTheBundledValuesKeyByKey) {
  testsupport::TempDir dir;
  const auto bundled = dir / "bundled.json";
  std::ofstream(bundled) << R"({"a": "1", "b": "2"})";
  std::ofstream(dir / "empty.json") << "{}";
  std::ofstream(dir / "mixed.json") << R"({"a": 5, "c": "3", "d": null})";
  std::ofstream(dir / "broken.json") << "{\"a\": ";
  struct Case {
    const char* name;
    std::vector<std::filesystem::path> files;
    std::filesystem::path source;
    std::map<std::string, std::string> values;
    std::vector<std::string> lines;
  };
  const std::string empty = (dir / "empty.json").string(), mixed = (dir / "mixed.json").string();
  // In mixed.json "a" is a number and keeps the bundled "1", "b" is missing and keeps "2", "c" is
  // new and is added, and "d" is null with no bundled value to fall back on, so it is left out.
  // When no listed file loads, the load still succeeds and the source is the bundled file.
  const std::vector<Case> cases{
      {"an empty object", {dir / "empty.json"}, dir / "empty.json", {{"a", "1"}, {"b", "2"}},
       {"RemoteSettings: " + empty + " has no \"a\", \"b\"; the bundled values are kept"}},
      {"bad and new keys",
       {dir / "mixed.json"},
       dir / "mixed.json",
       {{"a", "1"}, {"b", "2"}, {"c", "3"}},
       {"RemoteSettings: " + mixed + " has no \"b\"; the bundled values are kept",
        "RemoteSettings: \"a\" in " + mixed + " is not a string; the bundled value is kept",
        "RemoteSettings: \"d\" in " + mixed + " is not a string; left out"}},
      {"a broken file, then none", {dir / "broken.json", dir / "missing.json"}, bundled, {{"a", "1"}, {"b", "2"}}, {}},
  };
  eng::Log::SetStderrEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::LogCapture log;
    RemoteSettingsStore store;
    ASSERT_TRUE(store.LoadOverBundled(bundled, c.files));
    EXPECT_EQ(store.Source(), c.source);
    std::map<std::string, std::string> values;
    // Probing all four keys also catches one that should not be there, such as "d".
    for (const char* key : {"a", "b", "c", "d"})
      if (store.HasKey(key)) values[key] = store.GetString(key);
    EXPECT_EQ(values, c.values);
    for (const std::string& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
  }
  // With the bundled file missing and the only other file broken there is nothing to stand on, so
  // the load fails and the store stays empty.
  RemoteSettingsStore nothing;
  EXPECT_FALSE(nothing.LoadOverBundled(dir / "missing.json", {dir / "broken.json"}));
  EXPECT_EQ(nothing.GetCount(), 0);
  eng::Log::SetStderrEnabled(true);
}

}  // namespace
