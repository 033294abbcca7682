#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/LogCapture.h"
#include "play/Speaker.h"
#include "save/DataSetting.h"
#include "save/DataStatistics.h"
#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "tests/support/SaveSandbox.h"
#include "ui/GameContext.h"
#include "ui/UIControl.h"
#include "ui/UIDialog.h"
#include "ui/UIHome.h"
#include "ui/UIPause.h"

// The managers reach the screens and pop-ups through one context: the controller's for every dialog it
// opened or prepared, the game's own for a dialog that has none. A held manager never outlives its run.
namespace {

using game::GameContext;

TEST(GameContext, AManagerSetBeforehandIsTheOneUsedAndOneDestroyedIsAskedForAgain) {
  testsupport::SaveSandbox save;
  eng::Scene scene;
  eng::LogCapture log;
  auto* placed = scene.CreateObject("Settings")->AddComponent<game::DataSetting>();
  GameContext context;
  context.settings = placed;
  EXPECT_EQ(context.Settings(), placed);
  EXPECT_FALSE(log.Contains("[Singleton] Using instance already created: Settings"));  // not even looked for
  // Not set: the game's own, made on first use, and the same one from then on.
  game::DataStatistics* statistics = context.Statistics();
  ASSERT_NE(statistics, nullptr);
  EXPECT_EQ(statistics, game::DataStatistics::Instance());
  EXPECT_EQ(context.Statistics(), statistics);

  scene.Destroy(placed->gameObject());
  scene.EndFrame();
  // Gone with the game's shutdown: the answer is the manager base's, null and its warning.
  EXPECT_EQ(context.Settings(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "[Singleton] Instance 'DataSetting' already destroyed on application quit. Won't create "
                           "again - returning null."));
}

TEST(GameContext, TheGameManagersOfADialogWithoutControllerAreThoseOfTheRunNow) {
  testsupport::SaveSandbox save;
  game::DataUser* first = nullptr;
  {
    eng::Scene scene;
    first = game::UIDialog::ContextOf(nullptr).User();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, game::DataUser::Instance());
  }
  eng::Scene next;
  game::DataUser* second = game::UIDialog::ContextOf(nullptr).User();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second, game::DataUser::Instance());
  EXPECT_EQ(game::UIDialog::ContextOf(next.CreateObject("Loose")).User(), second);
}

TEST(GameContextApp, ScreensAndPopupsWorkWithTheContextOfTheControllerThatOpenedThem) {
  testsupport::AppHarness app;
  ASSERT_TRUE(app.StartToHome());
  game::UIControl& control = app.control();
  const GameContext* controllers = &control.Context();
  EXPECT_EQ(&control.uiHome->Context(), controllers);
  EXPECT_EQ(&control.uiGame->Context(), controllers);
  control.ShowPause(game::UIGame::kClassicType);
  ASSERT_TRUE(control.uiPause);
  EXPECT_EQ(&control.uiPause->Context(), controllers);
  // A control inside the pause finds the pause's, so the controller's, managers.
  EXPECT_EQ(&game::UIDialog::ContextOf(control.uiPause->gameObject()), controllers);
  EXPECT_EQ(controllers->User(), game::DataUser::Instance());
  EXPECT_EQ(controllers->Sound(), game::Speaker::Instance());
}

}  // namespace
