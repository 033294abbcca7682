/*
 * Runs the app against sandbox ads and checks what an ad card does to the game under it: time
 * stops, input is cut off, and both return once the card closes. The fixture seeds a save that is
 * already lost, so resuming it leads to the continue offer. One test closes a video early, then
 * watches the next one through, and compares the stored lost floor after each. The other lays an
 * interstitial over an open dialog and closes it with the back key.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ads/AdSdk.h"
#include "engine/ads/SandboxAds.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/services/RemoteSettings.h"
#include "play/Board.h"
#include "play/Player.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "ui/UIGame.h"
#include "ui/UIOneMoreChance.h"

namespace {

using testsupport::AppHarness;

// A publisher's settings file: every kind on through the sandbox network.
constexpr const char* kSettings = R"({
  "app_opts": "ad_is_open=1",
  "ad_opts": "banner_on=1;interstitial_on=1;video_on=1",
  "ad_provider": "admob=1",
  "banner_opts": "admob_b=1",
  "interstitial_opts": "admob_i=1",
  "video_opts": "admob_v=1",
  "interstitial_opts_extra": "interval=1",
  "admob_ids": "admob_b=sandbox-banner;admob_i=sandbox-interstitial;admob_v=sandbox-video",
  "ignored": 5
})";

// A saved classic game whose bottom floor already stands in the deadline: it is lost as soon as it resumes.
void SeedALostGame(testsupport::SaveSandbox& save) {
  // Both strings leave the outer array open, and the Put calls append its closing bracket. Row 0
  // has bricks of value 9 in columns 0, 2, 4 and 6; the loop adds empty rows 1 to 7, which makes
  // eight.
  std::string board = "[[1,0,1,0,1,0,0]", values = "[[9,0,9,0,9,0,0]";
  for (int floor = 1; floor < 8; ++floor) {
    board += ",[0,0,0,0,0,0,0]";
    values += ",[0,0,0,0,0,0,0]";
  }
  save.Put("DataUserSave", R"({"coins":0,"bestScore":8,"ballNum":4,"boardList":)" + board + "]}");
  save.Put("BoardValues", values + "]");
}

// Depth-first search below root, which is not itself tested. An inactive child is skipped with its
// whole subtree, so a hidden object counts as absent; null when nothing matches.
eng::GameObject* Find(eng::GameObject& root, const std::string& name) {
  for (const auto& child : root.children()) {
    if (!child->activeInHierarchy()) continue;
    if (child->name() == name) return child.get();
    if (eng::GameObject* found = Find(*child, name)) return found;
  }
  return nullptr;
}

class SandboxVideoRun : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the harness already exists when the settings
  // load, but both settings and plugin are in place before a test calls StartToHome. The temporary
  // stream closes at the end of its statement, so the file is complete when it is read.
  SandboxVideoRun() {
    std::ofstream(dir.Path() / "remote_settings.json") << kSettings;
    eng::RemoteSettings().LoadFirst({dir.Path() / "missing.json", dir.Path() / "remote_settings.json"});
    eng::ads::InstallPlugin(&sandbox);
  }
  ~SandboxVideoRun() override {
    // This body runs before the members are destroyed, so the plugin is uninstalled while the
    // sandbox still exists.
    eng::ads::InstallPlugin(nullptr);
    eng::RemoteSettings().Clear();
  }
  eng::GameObject* Card() { return Find(app.scene().root(), eng::ads::kSandboxCardName); }

  testsupport::TempDir dir;
  eng::ads::SandboxAds sandbox{{.fillPercent = 100, .loadSeconds = 1, .videoSeconds = 3, .seed = 1}};
  AppHarness app{{540, 960}, SeedALostGame};
};

TEST_F(SandboxVideoRun, ALostGameContinuesAfterTheVideoIsWatchedToTheEnd) {
  game::UIControl& c = app.control();
  ASSERT_TRUE(app.StartToHome());
  ASSERT_TRUE(app.RunUntil([&] { return Find(app.scene().root(), eng::ads::kSandboxBannerName) != nullptr; }, 200))
      << "the banner comes once loaded";
  testsupport::SaveScreenshotIfAsked(app.scene(), "sandbox_banner_home");

  c.uiHome->ShowGame();
  ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(c.uiOneMoreChance); }, 300)) << "the game is lost";
  game::UIGame& game = *c.uiGame;
  ASSERT_GE(game.gameOverFloorIndex, 0);
  ASSERT_TRUE(game::AdSdk::Instance()->IsVideoReady());
  app.Frames(40);

  // Closed early: nothing is granted and the offer waits under the video-open tip.
  ASSERT_TRUE(app.TapButton(c.uiOneMoreChance->gameObject(), "WatchAd"));
  ASSERT_TRUE(app.RunUntil([&] { return Card() != nullptr; }, 5));
  EXPECT_EQ(app.scene().time().timeScale, 0) << "the game under the card is paused";
  EXPECT_NE(eng::Input::State(), &app.input()) << "and reads no input";
  // At 60 frames a second this is one second into a three-second video, so the tap on close comes
  // before the reward.
  app.Frames(60);
  app.Tap(Find(*Card(), eng::ads::kSandboxCloseName)->transform());
  app.Frames(3);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(app.scene().time().timeScale, 1);
  EXPECT_EQ(eng::Input::State(), &app.input());
  EXPECT_GE(game.gameOverFloorIndex, 0) << "no continue";
  ASSERT_TRUE(c.uiVideoOpen);
  ASSERT_TRUE(app.TapButton(c.uiVideoOpen->gameObject(), "OK"));
  ASSERT_TRUE(app.RunUntil([&] { return !c.uiVideoOpen && game::AdSdk::Instance()->IsVideoReady(); }, 120))
      << "the next video loads";

  // Watched to the end: the game goes on from the lost floor.
  ASSERT_TRUE(c.uiOneMoreChance);
  ASSERT_TRUE(app.TapButton(c.uiOneMoreChance->gameObject(), "WatchAd"));
  ASSERT_TRUE(app.RunUntil([&] { return Card() != nullptr; }, 5));
  app.Frames(60);
  testsupport::SaveScreenshotIfAsked(app.scene(), "sandbox_video_counting");
  app.Drag(90);  // a drag on the card fires nothing in the game below
  EXPECT_FALSE(game.mPlayer->TurnInProgress());
  ASSERT_TRUE(app.RunUntil([&] { return Find(*Card(), "Status")->GetComponent<eng::Text>()->text == "Reward earned!"; },
                           200));
  testsupport::SaveScreenshotIfAsked(app.scene(), "sandbox_video_rewarded");
  app.Tap(Find(*Card(), eng::ads::kSandboxCloseName)->transform());
  // An index of -1 means no lost floor is stored; after the early close it was still 0 or more.
  ASSERT_TRUE(app.RunUntil([&] { return game.gameOverFloorIndex == -1; }, 10)) << "the game continues";
  ASSERT_TRUE(app.RunUntil([&] { return !c.uiOneMoreChance && !c.uiVideoOpen; }, 120));
  app.Frames(30);
  EXPECT_FALSE(game.mPlayer->mPause) << "the shooter is free again";
  // The same drag started no turn under the card, so a turn now shows that the card had blocked
  // it.
  app.Drag(90);
  EXPECT_TRUE(app.RunUntil([&] { return game.mPlayer->TurnInProgress(); }, 60)) << "and the player can shoot";
}

}  // namespace

namespace {

TEST_F(SandboxVideoRun, APacedInterstitialCoversTheGameUntilItsCloseButton) {
  game::UIControl& c = app.control();
  ASSERT_TRUE(app.StartToHome());
  // The size is tested first, so index 0 is read only once the adapter exists.
  ASSERT_TRUE(app.RunUntil([&] { return game::AdSdk::Instance()->adapters().size() == 1 &&
                                        game::AdSdk::Instance()->adapters()[0]->IsInterstitialLoaded(); }, 200));
  c.ShowOption();
  app.Frames(30);
  game::AdSdk::Instance()->ShowSmartInterstitial(7);
  EXPECT_EQ(Card(), nullptr) << "shown one frame later";
  app.Frame();
  ASSERT_NE(Card(), nullptr);
  app.Frames(20);
  testsupport::SaveScreenshotIfAsked(app.scene(), "sandbox_interstitial");
  app.PressBack();  // the back key closes the card and nothing under it
  app.Frames(2);
  EXPECT_EQ(Card(), nullptr);
  // A closing dialog may still exist for a while, so its presence alone would not show that the
  // back key spared it.
  EXPECT_TRUE(c.uiOption && !c.uiOption->IsClosing());
  EXPECT_EQ(app.scene().time().timeScale, 1);
}

}  // namespace
