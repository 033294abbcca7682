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
  EXPECT_TRUE(store.HasKey("e"));
  EXPECT_FALSE(store.HasKey("n"));
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 1u) << "the missing file";
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 4u) << "two files skipped, two values left out";
}

TEST(RemoteSettings, NoReadableFileLeavesTheSettingsEmpty) {
  testsupport::TempDir dir;
  std::ofstream(dir.Path() / "empty.json") << "";
  eng::LogCapture log;
  RemoteSettingsStore store;
  EXPECT_FALSE(store.LoadFirst({dir.Path() / "empty.json", dir.Path()}));
  EXPECT_EQ(store.GetCount(), 0);
}

// A settings file is a few short texts; one past the size a settings file may have is not read into memory
// (nor its values into the log) and the next source is tried.
TEST(RemoteSettings, AFileLargerThanASettingsFileMayBeIsSkippedForTheNext) {
  testsupport::TempDir dir;
  const std::string head = R"({"app_opts": ")";
  const std::string tail = "\"}";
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
  for (bool paused : {true, true, false, false, true}) eng::AppPause::Report(paused);
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true})) << "only changes are reported";
  eng::AppPause::Reset();
}

}  // namespace
