/*
 * Compares the exact list of Java calls that the analytics make with the list expected at each
 * stage of a run. Each test builds a ServiceWorld first, and what then matters is whether the
 * recording bridge exists before Init and whether Init is called at all. Pauses reach the
 * analytics through eng::AppPause rather than by a direct call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/AppPause.h"
#include "services/UmengAnalytics.h"
#include "tests/support/ServiceWorld.h"

namespace {

TEST(Analytics, OnTheDesktopEveryCallDoesNothing) {
  testsupport::ServiceWorld world;
  game::UmengAnalytics* analytics = game::UmengAnalytics::Instance();
  analytics->Init();
  // Started without a Java side, the analytics stay silent even once one appears: nothing was started.
  testsupport::RecordingJavaBridge bridge;
  analytics->StartLevel("1");
  analytics->FinishLevel("1");
  analytics->FailLevel("2");
  analytics->OnEvent("k", "v");
  eng::AppPause::Report(true);
  eng::AppPause::Report(false);
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(bridge.calls.empty()) << bridge.calls.front();
}

TEST(Analytics, APauseBeforeInitReportsNothing) {
  testsupport::ServiceWorld world;
  testsupport::RecordingJavaBridge bridge;
  // The bridge already exists here, so the silence can come only from Init not having run.
  ASSERT_NE(game::UmengAnalytics::Instance(), nullptr);
  eng::AppPause::Report(true);
  eng::AppPause::Report(false);
  game::UmengAnalytics::Instance()->OnEvent("k", "v");
  EXPECT_TRUE(bridge.calls.empty());
}

TEST(Analytics, InitStartsTheGameScenarioThenPauseAndResumeAreReportedWithTheActivity) {
  testsupport::ServiceWorld world;
  testsupport::RecordingJavaBridge bridge;
  game::UmengAnalytics* analytics = game::UmengAnalytics::Instance();
  analytics->Init();
  const std::string activity = "org.brickvolley.engine.Player.currentActivity";
  const std::string agent = "com.umeng.analytics.game.UMGameAgent";
  const std::string scenario = "com.umeng.analytics.MobclickAgent$EScenarioType.E_UM_GAME";
  const std::vector<std::string> started{
      "get " + activity,
      activity + "->getApplicationContext()",
      "getApplicationContext()->getResources()",
      "get " + scenario,
      agent + ".setScenarioType(" + activity + ", " + scenario + ")",
      agent + ".init(" + activity + ")",
      "com.umeng.commonsdk.UMConfigure.init(" + activity + ", 1, \"\")",
      agent + ".onResume(" + activity + ")",
  };
  EXPECT_EQ(bridge.calls, started);
  bridge.calls.clear();
  // Two pause reports in a row give a single onPause. The later list also holds no "get", so the
  // activity fetched during Init is used again.
  eng::AppPause::Report(true);
  eng::AppPause::Report(true);
  eng::AppPause::Report(false);
  analytics->FailLevel("7");
  analytics->OnEvent("k", "v");
  const std::vector<std::string> later{agent + ".onPause(" + activity + ")", agent + ".onResume(" + activity + ")",
                                       agent + ".failLevel(\"7\")", agent + ".onEvent(" + activity + ", \"k\", \"v\")"};
  EXPECT_EQ(bridge.calls, later);
}

}  // namespace
