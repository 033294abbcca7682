/*
 * Checks a particle burst's life span, motion and use of random numbers by stepping the scene in
 * frames of 0.02 s. Each test adds a burst of 12 sparks, which plays on being enabled unless told
 * otherwise, then may change its settings and call Play again. Settings that shape a spark at
 * birth have to be set before that Play. Times are chosen around the shortest and longest
 * lifetimes, 0.4 s and 0.6 s.
 */
#include "engine/ui/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/services/Random.h"
#include "tests/support/CanvasScene.h"

namespace {

using eng::ParticleSystem;
using eng::Vec2;

class Burst : public ::testing::Test {
 protected:
  ParticleSystem* AddBurst(Vec2 world, bool playOnEnable = true) {
    eng::GameObject* object = ui.canvasObject->AddChild("Burst");
    object->transform().SetPosition(world);
    // Inactive while it is set up: activating it at the end starts the burst, which must already
    // see the count and lifetime given here.
    object->SetActive(false);
    auto* burst = object->AddComponent<ParticleSystem>();
    burst->burstCount = 12;
    burst->startLifetime = 0.5f;  // each spark lives 0.4 to 0.6 s
    burst->playOnEnable = playOnEnable;
    object->SetActive(true);
    return burst;
  }
  void Run(float gameSeconds) {
    // The small margin keeps rounding in the summed time from adding a frame: 0.38 s is 19 frames.
    for (float t = 0; t < gameSeconds - 1e-4f; t += 0.02f) ui.Frame(0.02f);
  }

  testsupport::CanvasScene ui;
};

TEST_F(Burst, LivesAndDiesInGameTime) {
  ParticleSystem* burst = AddBurst({1, 2});
  EXPECT_EQ(burst->ParticleCount(), 12u);
  Run(0.38f);
  EXPECT_EQ(burst->ParticleCount(), 12u) << "none is older than its shortest lifetime yet";
  // Now 0.62 s in all, past the longest lifetime of 0.6 s.
  Run(0.24f);
  EXPECT_FALSE(burst->IsAlive());

  // Twice the time scale: the same burst is over in half the real time.
  ui.scene.time().timeScale = 2;
  burst->Play();
  for (int i = 0; i < 16; ++i) ui.Frame(0.02f);  // 0.32 real seconds, 0.64 of game time
  EXPECT_FALSE(burst->IsAlive());
}

TEST_F(Burst, SparksStayWhereTheyWereEmittedAndFall) {
  ParticleSystem* burst = AddBurst({1, 2});
  burst->startSpeedMin = burst->startSpeedMax = 0;
  // The burst from enabling still lives with its old speeds. Playing again replaces it, which is
  // why the count below is 12 and not 24.
  burst->Play();
  // Moving the emitter after the sparks are out must not drag them along: x stays 1, not -3.
  burst->transform().SetPosition(Vec2{-3, -4});
  Run(0.2f);
  ASSERT_EQ(burst->ParticleCount(), 12u);
  for (const auto& p : burst->particles()) {
    EXPECT_NEAR(p.position.x, 1, 1e-4f);
    EXPECT_LT(p.position.y, 2) << "gravity pulls them down";
    EXPECT_LT(p.velocity.y, 0);
  }
}

TEST_F(Burst, FliesOutAtItsSpeedsAndSlowsDown) {
  ParticleSystem* burst = AddBurst({0, 0}, false);
  EXPECT_FALSE(burst->IsAlive()) << "no play on enable";
  burst->gravity = 0;
  burst->startSpeedMin = 2;
  burst->startSpeedMax = 3;
  burst->Play();
  std::vector<float> directions;
  for (const auto& p : burst->particles()) {
    const float speed = p.velocity.Length();
    EXPECT_GE(speed, 2 - 1e-4f);
    EXPECT_LE(speed, 3 + 1e-4f);
    EXPECT_GE(p.lifetime, 0.4f - 1e-4f);
    EXPECT_LE(p.lifetime, 0.6f + 1e-4f);
    directions.push_back(std::atan2(p.velocity.y, p.velocity.x));
  }
  EXPECT_NE(directions.front(), directions.back()) << "random directions";
  Run(0.2f);
  // Without gravity only slowing can change the speed: after 0.2 s even a spark that began at 3
  // must be below 2.25.
  for (const auto& p : burst->particles()) EXPECT_LT(p.velocity.Length(), 3 * 0.75f);
}

TEST_F(Burst, LeavesTheGameRandomSequenceAlone) {
  eng::Random::Seed(1234);
  std::vector<int> expected;
  for (int i = 0; i < 8; ++i) expected.push_back(eng::Random::Range(0, 1000));

  eng::Random::Seed(1234);
  std::vector<int> drawn;
  for (int i = 0; i < 4; ++i) drawn.push_back(eng::Random::Range(0, 1000));
  // Emits twice, once on being enabled and once by Play. Had either, or the frames after it, drawn
  // from the game's generator, the last four numbers would differ from the unbroken run of eight.
  AddBurst({0, 0})->Play();
  Run(0.1f);
  for (int i = 0; i < 4; ++i) drawn.push_back(eng::Random::Range(0, 1000));
  EXPECT_EQ(drawn, expected);
}

}  // namespace
