/*
 * Opens, stacks, jumps between and closes dialogs in a running app, and checks the order and the
 * frame of each step. Probe pop-ups registered as prefabs note when their hooks run. Some effects
 * are expected within the call and others only after frames, so a check right after a call proves
 * something different from one behind Frame, Frames or RunUntil. The tests share the control's
 * mCurrentTopDialog, on which the next pop-up floats, and watch closing dialogs through handles
 * that turn false once they are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefabs.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Controls.h"
#include "tests/support/AppHarness.h"
#include "ui/UIControl.h"
#include "ui/UIFloatDialog.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"
#include "ui/UIOption.h"
#include "ui/UIPause.h"
#include "ui/UITips.h"

namespace {

using testsupport::AppHarness;

/// A pop-up that records the frames at which its hooks ran.
class ProbeDialog : public game::UIFloatDialog {
 public:
  std::vector<uint64_t> beforeShowFrames, afterShowFrames, afterCloseFrames;
  void BeforeShow() override { beforeShowFrames.push_back(scene().time().frameCount); }
  void AfterShow() override { afterShowFrames.push_back(scene().time().frameCount); }
  void AfterClose() override { afterCloseFrames.push_back(scene().time().frameCount); }
};

// Gives the object a clip with one linear scale track from half to full size. The track's length
// is the clip's length, which the chain test relies on for its timing.
eng::TweenClip* AddClip(eng::GameObject* object, float seconds) {
  auto* clip = object->AddComponent<eng::TweenClip>();
  clip->AddTrack({eng::TweenTrack::Kind::Scale, {0.5f, 0.5f}, {1, 1}, 0, seconds, eng::Ease::Linear});
  return clip;
}

/// "Prefabs/Probe": entry animations of 0.3 s and 0.2 s with an empty entry between them.
/// "Prefabs/ProbeEmpty": only empty entries.
void RegisterProbes() {
  eng::Prefabs::Register("Prefabs/Probe", [](eng::GameObject* parent) {
    eng::GameObject* root = parent->AddChild("Probe");
    root->transform().MakeRect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* probe = root->AddComponent<ProbeDialog>();
    // The null in the middle has to be stepped over at no cost in time: the whole chain is
    // expected to take 0.3 + 0.2 = 0.5 s. The tests read the real clips at indices 0 and 2.
    probe->anims = {AddClip(root->AddChild("A"), 0.3f), nullptr, AddClip(root->AddChild("B"), 0.2f)};
    return root;
  });
  eng::Prefabs::Register("Prefabs/ProbeEmpty", [](eng::GameObject* parent) {
    eng::GameObject* root = parent->AddChild("ProbeEmpty");
    root->transform().MakeRect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Two null entries, not an empty list, so the chain has steps to walk but nothing to play.
    root->AddComponent<ProbeDialog>()->anims = {nullptr, nullptr};
    return root;
  });
}

class DialogFramework : public testing::Test {
 protected:
  void SetUp() override {
    RegisterProbes();
    ASSERT_TRUE(app.StartToHome());
  }
  game::UIControl& c() { return app.control(); }
  // Takes the name without the "Prefabs/" prefix used at registration. The result is a raw
  // pointer, so a test that closes the probe takes a Handle before that and asks the handle
  // afterwards.
  ProbeDialog* OpenProbe(const std::string& name) {
    ProbeDialog* probe = game::Create<ProbeDialog>(c().canvas.Get(), name);
    probe->Show(true);
    return probe;
  }
  uint64_t frame() { return app.scene().time().frameCount; }
  AppHarness app;
};

TEST_F(DialogFramework, AnimationsPlayOneAfterAnotherAndAfterShowComesOneFrameLater) {
  ProbeDialog* probe = OpenProbe("Probe");
  eng::Handle<eng::TweenClip> first = probe->anims[0], second = probe->anims[2];
  // No frame has run since Show, so BeforeShow is due in the next one, at shown + 1.
  const uint64_t shown = frame();
  uint64_t secondEnded = 0;
  // The limit of 120 frames, two seconds, turns a chain that never ends into a failed size check
  // below instead of an endless loop.
  while (probe->afterShowFrames.empty() && frame() < shown + 120) {
    app.Frame();
    if (first->IsPlaying()) {
      EXPECT_FALSE(second->IsPlaying()) << "entries overlap";
    }
    if (!secondEnded && second->Position() >= second->Duration()) secondEnded = frame();
  }
  ASSERT_EQ(probe->beforeShowFrames.size(), 1u);
  EXPECT_EQ(probe->beforeShowFrames[0], shown + 1);
  ASSERT_EQ(probe->afterShowFrames.size(), 1u);
  // Frames become seconds at 60 a second. The clips need 18 + 12 = 30 frames, and the upper bound
  // leaves four more for starting and handing over, so AfterShow may come 30 to 34 frames after
  // Show.
  const double seconds = static_cast<double>(probe->afterShowFrames[0] - shown) / 60.0;
  EXPECT_GE(seconds, 0.5);
  EXPECT_LE(seconds, 0.5 + 4.0 / 60.0);
  EXPECT_EQ(probe->afterShowFrames[0], secondEnded + 1);
}

TEST_F(DialogFramework, CloseRunsTheChainBackwardsFromTheLastEntry) {
  ProbeDialog* probe = OpenProbe("Probe");
  app.Frames(60);
  eng::Handle<ProbeDialog> handle = probe;
  eng::Handle<eng::TweenClip> first = probe->anims[0], second = probe->anims[2];
  int callbacks = 0;
  probe->afterCloseCallback += [&] { ++callbacks; };
  probe->Close(true);
  probe->Close(true);  // a second close while closing changes nothing
  app.Frame();
  // One frame into the close the last entry is playing and the first still waits: the chain goes
  // from index 2 over the null to index 0.
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_FALSE(first->IsPlaying());
  // The count is read after the dialog has gone, when a second chain started by the extra Close
  // would have had time to add its call.
  ASSERT_TRUE(app.RunUntil([&] { return !handle; }, 120));
  EXPECT_EQ(callbacks, 1);
}

TEST_F(DialogFramework, EmptyEntriesShowAndCloseWithoutDelay) {
  ProbeDialog* probe = OpenProbe("ProbeEmpty");
  const uint64_t shown = frame();
  eng::Handle<ProbeDialog> handle = probe;
  app.Frame();
  ASSERT_EQ(probe->afterShowFrames.size(), 1u);
  EXPECT_EQ(probe->afterShowFrames[0], shown + 1);
  probe->Close(true);
  // No frame runs between Close and this check: with nothing to play, the dialog is gone and the
  // top handed back before Close returns.
  EXPECT_FALSE(handle);
  EXPECT_EQ(c().mCurrentTopDialog.Get(), c().uiHome.Get());
}

TEST_F(DialogFramework, JumpsWithoutEntryAnimationsShowTheTargetAtOnce) {
  // A full-screen dialog with no entry animations, and a pop-up of empty entries above it.
  eng::GameObject* plainObject = c().canvas->AddChild("Plain");
  plainObject->transform().MakeRect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* plain = plainObject->AddComponent<game::UIDialog>();
  for (const bool fromPopup : {false, true}) {
    SCOPED_TRACE(fromPopup ? "from the pop-up" : "from the screen");
    c().uiGame->InitWidgets();
    plain->Show(true);
    app.Frames(2);
    std::vector<std::string> order;
    // Assignment replaces the callbacks of the round before, which refer to that round's `order`.
    plain->afterJumpToCallback = [&] { order.push_back("screen afterJumpTo"); };
    plain->afterCloseCallback = [&] { order.push_back("screen afterClose"); };
    if (fromPopup) {
      ProbeDialog* probe = OpenProbe("ProbeEmpty");
      ASSERT_EQ(probe->floatParentDialog.Get(), plain);
      eng::Handle<ProbeDialog> handle = probe;
      probe->afterJumpToCallback = [&] { order.push_back("pop-up afterJumpTo"); };
      probe->afterCloseCallback = [&] { order.push_back("pop-up afterClose"); };
      probe->DoJumpTo(c().uiGame.Get());
      EXPECT_FALSE(handle);
    } else {
      plain->DoJumpTo(c().uiGame.Get());
    }
    EXPECT_TRUE(c().uiGame->IsShow());
    EXPECT_FALSE(plain->IsShow());
    EXPECT_EQ(c().mCurrentTopDialog.Get(), c().uiGame.Get());
    const std::vector<std::string> screen{"screen afterJumpTo", "screen afterClose"};
    std::vector<std::string> expected = screen;
    // The screen beneath finishes its jump and close first, then the pop-up that asked for the
    // jump.
    if (fromPopup) expected.insert(expected.end(), {"pop-up afterJumpTo", "pop-up afterClose"});
    EXPECT_EQ(order, expected);
  }
}

TEST_F(DialogFramework, FloatOverFloatRegistersOnTheLowerOne) {
  c().ShowOption();
  auto* option = static_cast<game::UIOption*>(c().uiOption.Get());
  EXPECT_EQ(option->floatParentDialog.Get(), c().uiHome.Get());
  option->HowToPlay();
  game::UIFloatDialog* guide = c().uiGuide.Get();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->floatParentDialog.Get(), option);
  // Only direct sons count: the guide adds to the options' number, and the home screen stays at
  // one.
  EXPECT_EQ(option->LiveFloatSonCount(), 1u);
  EXPECT_EQ(c().uiHome->LiveFloatSonCount(), 1u);
  EXPECT_EQ(c().mCurrentTopDialog.Get(), guide);
  guide->Close(true);
  EXPECT_EQ(c().mCurrentTopDialog.Get(), option);
  EXPECT_EQ(option->LiveFloatSonCount(), 0u);
}

TEST_F(DialogFramework, OpenerGuardsAgainstOpeningTwice) {
  c().ShowOption();
  game::UIFloatDialog* first = c().uiOption.Get();
  c().ShowOption();
  EXPECT_EQ(c().uiOption.Get(), first);
  EXPECT_EQ(app.scene().FindObjectsOfType<game::UIOption>().size(), 1u);
  first->Close(false);
  EXPECT_FALSE(c().uiOption);
  c().ShowOption();
  EXPECT_TRUE(c().uiOption);
}

TEST_F(DialogFramework, BackKeyClosesOnlyTheTopMostDialog) {
  c().ShowOption();
  app.Frames(30);
  eng::Handle<game::UIFloatDialog> option = c().uiOption;
  static_cast<game::UIOption*>(option.Get())->HowToPlay();
  app.Frames(30);
  eng::Handle<game::UIFloatDialog> guide = c().uiGuide;
  app.PressBack();
  EXPECT_TRUE(guide->IsClosing());
  EXPECT_FALSE(option->IsClosing());
  ASSERT_TRUE(app.RunUntil([&] { return !guide; }, 60));
  EXPECT_TRUE(option);
  app.PressBack();
  ASSERT_TRUE(app.RunUntil([&] { return !option; }, 60));
  // With nothing above, the home screen's back key sends the app to the background: it stays.
  app.PressBack();
  app.Frames(30);
  EXPECT_TRUE(c().uiHome->IsShow());
}

TEST_F(DialogFramework, FullScreenHandOverShowsTheSonAfterTheCloseAnimations) {
  game::UIHome* home = c().uiHome.Get();
  home->ShowGame();
  // ShowGame only starts the close: the home screen stays shown and the game waits until the
  // animations are over. Full-screen dialogs are linked by parentDialog, unlike pop-ups, which use
  // floatParentDialog.
  EXPECT_TRUE(home->IsShow());
  EXPECT_FALSE(c().uiGame->IsShow());
  ASSERT_TRUE(app.RunUntil([&] { return c().uiGame->IsShow(); }, 120));
  EXPECT_FALSE(home->IsShow());
  EXPECT_EQ(c().uiGame->parentDialog.Get(), home);
  EXPECT_EQ(c().mCurrentTopDialog.Get(), c().uiGame.Get());
}

class DialogOverGame : public testing::Test {
 protected:
  DialogOverGame()
      : app({1080, 1920}, [](testsupport::SaveSandbox& save) {
          // Not the first game: the how-to-play tip stays closed.
          save.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":1})");
          save.SeenEveryPickupGuide();
        }) {}
  void SetUp() override {
    ASSERT_TRUE(app.StartToHome());
    ASSERT_TRUE(app.EnterClassicGame());
  }
  game::UIControl& c() { return app.control(); }
  AppHarness app;
};

TEST_F(DialogOverGame, BackKeyClosesThePauseWithoutOpeningAnother) {
  app.PressBack();  // the game screen answers the back key with the pause
  ASSERT_TRUE(c().uiPause);
  eng::Handle<game::UIFloatDialog> pause = c().uiPause;
  app.Frames(30);
  app.PressBack();
  EXPECT_TRUE(pause->IsClosing());
  ASSERT_TRUE(app.RunUntil([&] { return !pause; }, 60));
  // Extra frames give a pause wrongly opened by the second press time to appear.
  app.Frames(5);
  EXPECT_FALSE(c().uiPause);
  EXPECT_EQ(c().mCurrentTopDialog.Get(), c().uiGame.Get());
  EXPECT_EQ(c().uiGame->LiveFloatSonCount(), 0u);
}

TEST_F(DialogOverGame, PauseOpensOnceWhenAskedTwice) {
  c().ShowPause(game::UIGame::kClassicType);
  c().ShowPause(game::UIGame::kClassicType);
  EXPECT_EQ(app.scene().FindObjectsOfType<game::UIPause>().size(), 1u);
  EXPECT_EQ(c().uiGame->LiveFloatSonCount(), 1u);
}

TEST_F(DialogOverGame, JumpFromTheUpperOfTwoBrothersClosesTheLowerAtOnce) {
  c().ShowPause(game::UIGame::kClassicType);
  eng::Handle<game::UIFloatDialog> lower = c().uiPause;
  // With the pause left on top the guide would become its son; naming the game screen makes the
  // two brothers.
  c().mCurrentTopDialog = c().uiGame.Get();  // the next pop-up floats on the game screen too
  c().ShowGuide();
  eng::Handle<game::UIFloatDialog> upper = c().uiGuide;
  ASSERT_EQ(c().uiGame->LiveFloatSonCount(), 2u);
  app.Frames(30);
  int jumped = 0;
  upper->afterJumpToCallback = [&] { ++jumped; };
  upper->DoJumpTo(c().uiHome.Get());
  EXPECT_FALSE(lower) << "the brother closes at once, without animation";
  EXPECT_TRUE(upper);
  EXPECT_TRUE(upper->IsClosing());
  // Two waits, as the jump has two stages: the upper pop-up animates out, then the game screen
  // closes and home comes up.
  ASSERT_TRUE(app.RunUntil([&] { return !upper; }, 60));
  EXPECT_EQ(jumped, 1);
  ASSERT_TRUE(app.RunUntil([&] { return c().uiHome->IsShow(); }, 120));
  EXPECT_FALSE(c().uiGame->IsShow());
  EXPECT_EQ(c().mCurrentTopDialog.Get(), c().uiHome.Get());
}

TEST(DialogAdaptive, FullScreenDialogsFitTheSafeAreaOnce) {
  AppHarness app({1000, 2000});
  auto* canvas = app.control().gameObject()->GetComponent<eng::Canvas>();
  canvas->Fit({1000, 2000}, {0, 100, 1000, 1800});
  game::UIHome* home = app.control().uiHome.Get();
  // Clearing the flag lets the next call fit the dialog again even if it was fitted before.
  home->isAdaptive = false;
  home->AdaptiveScreen();
  EXPECT_TRUE(home->isAdaptive);
  // The safe area starts at 100 and is 1800 high on a screen of 2000: 100 / 2000 = 0.05 and 1900 /
  // 2000 = 0.95.
  EXPECT_NEAR(home->transform().anchorMin().y, 0.05f, 1e-6);
  EXPECT_NEAR(home->transform().anchorMax().y, 0.95f, 1e-6);
  // A full-screen safe area would give 0, so an anchor still at 0.05 proves the second call left
  // it alone.
  canvas->Fit({1000, 2000});
  home->AdaptiveScreen();  // done once
  EXPECT_NEAR(home->transform().anchorMin().y, 0.05f, 1e-6);
}

}  // namespace
