/*
 * Checks how a manager singleton is found, created or refused within a scene, and how a callback
 * holding several targets runs. The singleton tests each set up their own scene and log capture
 * before the first access, because the lookup depends on what the scene holds and reports its
 * outcome in the log. The callback test needs no scene.
 */
#include <gtest/gtest.h>

#include "base/Callback.h"
#include "base/Singleton.h"
#include "engine/services/LogCapture.h"

using namespace game;

namespace {
struct Manager : Singleton<Manager> {
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
};
}  // namespace

TEST(SingletonTest, FirstAccessCreatesTheManagerAndRunsItsAwake) {
  eng::Scene scene;
  eng::LogCapture log;
  // The counter is static and keeps its value between tests, so it is reset before the first
  // access.
  Manager::awakes = 0;
  Manager* m = Manager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Manager::awakes, 1);
  EXPECT_EQ(m->gameObject()->name(), "(singleton) Manager");
  EXPECT_EQ(Manager::Instance(), m);
  EXPECT_EQ(Manager::awakes, 1);
  ASSERT_FALSE(log.Lines().empty());
  // rfind with position 0 can match only at the start, which makes this a prefix check.
  EXPECT_EQ(log.Lines().front().text.rfind("[Singleton] An instance of Manager", 0), 0u);
}

TEST(SingletonTest, UsesAnInstanceAlreadyInTheSceneAndReturnsNullAfterItsDestruction) {
  eng::Scene scene;
  eng::LogCapture log;
  eng::GameObject* holder = scene.CreateObject("Managers");
  Manager* placed = holder->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), placed);
  EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: Managers"));
  scene.Destroy(holder);
  // The frame is ended so that the destruction is complete before the next access, which must
  // return null instead of creating a replacement.
  scene.EndFrame();
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "[Singleton] Instance 'Manager' already destroyed on application quit. Won't create "
                           "again - returning null."));
}

TEST(SingletonTest, TwoInstancesInTheSceneAreAnError) {
  eng::Scene scene;
  eng::LogCapture log;
  Manager* first = scene.CreateObject("A")->AddComponent<Manager>();
  scene.CreateObject("B")->AddComponent<Manager>();
  // The error does not stop the lookup: the instance added first is still returned.
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                           "Reopenning the scene might fix it."));
}

TEST(CallbackTest, HoldsSeveralTargetsCalledInOrderAndRunsOnceWhenAsked) {
  std::vector<int> calls;
  Callback<int> cb;
  EXPECT_FALSE(cb);
  cb += [&](int v) { calls.push_back(v); };
  cb += [&](int v) { calls.push_back(v * 10); };
  cb(2);
  EXPECT_EQ(calls, (std::vector<int>{2, 20}));
  Callback<> once = [&] { calls.push_back(-1); };
  Callback<> again;
  // This target runs along with the first but merely fills the other callback, so -2 is not
  // recorded until that one is run too.
  once += [&] { again = [&] { calls.push_back(-2); }; };
  RunOnce(once);
  EXPECT_FALSE(once);
  RunOnce(once);
  EXPECT_EQ(calls.back(), -1);
  RunOnce(again);
  EXPECT_EQ(calls.back(), -2);
}
