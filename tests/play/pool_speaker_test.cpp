/*
 * Checks the pool that lends out balls and break effects, and the speaker that plays the game's
 * sounds. The pool tests take objects out, return them by hand or by letting game time pass, and
 * look at the free lists and the active flags. The sound tests compare the fixture's log of played
 * clips and sources, which they clear first so that sounds from the setup don't count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Audio.h"
#include "engine/services/Random.h"
#include "play/Board.h"
#include "play/NewBall.h"
#include "play/Player.h"
#include "play/Speaker.h"
#include "play/WidgetPool.h"
#include "save/DataSetting.h"
#include "tests/support/PlayFixture.h"
#include "ui/UIGame.h"

using game::Speaker;
using game::WidgetPool;

namespace {

using PoolAndSound = playtest::PlayFixture;

// The pool starts with 50 balls, so the 51st has to be made on request; it is kept afterwards like
// the others.
TEST_F(PoolAndSound, BallPoolGrowsOnDemandAndKeepsEachBallOnce) {
  WidgetPool& pool = *WidgetPool::Instance();
  std::vector<game::NewBall*> taken;
  for (int i = 0; i < 51; ++i) taken.push_back(pool.PopBall());
  EXPECT_TRUE(pool.balls.empty());
  for (auto* ball : taken) EXPECT_TRUE(ball->activeSelf());
  for (auto* ball : taken) pool.RecycleBall(ball);
  // Returning a ball twice must not list it twice, or two later requests could be given the same
  // ball.
  pool.RecycleBall(taken.front());
  EXPECT_EQ(pool.balls.size(), 51u);
  for (auto* ball : taken) EXPECT_FALSE(ball->activeSelf());
}

// Bursts are not returned by the caller. At 3.9 seconds all eleven are still out, and at 4.1 they
// are back and inactive.
TEST_F(PoolAndSound, BurstsComeBackAfterFourSecondsOfGameTime) {
  WidgetPool& pool = *WidgetPool::Instance();
  std::vector<eng::GameObject*> bursts;
  for (int i = 0; i < 11; ++i) bursts.push_back(pool.PopBrickBreakEffect());
  EXPECT_TRUE(pool.brickBreakEffects.empty());
  RunSeconds(3.9f);
  EXPECT_TRUE(pool.brickBreakEffects.empty());
  RunSeconds(0.2f);
  EXPECT_EQ(pool.brickBreakEffects.size(), 11u);
  for (auto* b : bursts) EXPECT_FALSE(b->activeSelf());
  pool.PopAddCoinBreakEffect();
  EXPECT_EQ(pool.addCoinBreakEffects.size(), 4u);
}

TEST_F(PoolAndSound, EachEffectPlaysItsOwnClipOnItsSource) {
  Speaker& speaker = *Speaker::Instance();
  // With the switch off the effects would leave no entry in the log.
  speaker.SetGameSound(true);
  audio.ClearPlayed();
  const std::vector<std::pair<std::function<void()>, eng::Audio::PlayedSound>> cases = {
      {[&] { speaker.PlayShoot(); }, {"Shoot", "Sound2"}},
      {[&] { speaker.PlayHitBrick(); }, {"HitBrick", "Sound"}},
      {[&] { speaker.PlayGetStar(); }, {"GetStar", "Sound2"}},
      {[&] { speaker.PlayHitDoubleLife(); }, {"HitDoubleLife", "Sound2"}},
      {[&] { speaker.PlayHitFaker(); }, {"HitFaker", "Sound2"}},
      {[&] { speaker.PlayHitLaser(); }, {"HitLaser", "Sound2"}},
      {[&] { speaker.PlayNewCheckPoint(); }, {"NewCheckPoint", "Sound2"}},
      {[&] { speaker.PlayWin(); }, {"Win", "Sound2"}},
  };
  std::vector<eng::Audio::PlayedSound> expected;
  for (const auto& [play, sound] : cases) {
    play();
    expected.push_back(sound);
  }
  // The whole log is compared, so a missing, extra or misordered sound fails too.
  EXPECT_EQ(audio.Played(), expected);
  for (const auto* clip : {&speaker.mAudioShoot, &speaker.mAudioHitBrick, &speaker.mAudioHitLaser})
    EXPECT_LT(clip->Seconds(), 0.5);
  EXPECT_LT(speaker.mAudioHitBrick.Seconds(), speaker.mAudioShoot.Seconds());
}

// A full turn and the win sound run with effects off, and whatever is logged has to come from the
// music source. Switching the effects back on lets the next one through.
TEST_F(PoolAndSound, SoundSwitchSilencesEffectsButNotTheMusic) {
  Speaker& speaker = *Speaker::Instance();
  speaker.SetGameSound(false);
  EXPECT_FALSE(game::DataSetting::Instance()->GetGameSound());
  audio.ClearPlayed();
  StartGame();
  ui->mCurrentBallsNum = 3;
  EXPECT_TRUE(PlayTurn(80));
  speaker.PlayWin();
  for (const auto& sound : audio.Played()) EXPECT_EQ(sound.source, "music") << sound.clip;
  speaker.SetGameMusic(true);
  EXPECT_TRUE(game::DataSetting::Instance()->GetGameMusic());
  // Stops the test here if the log is empty, as back() on an empty vector is undefined.
  ASSERT_FALSE(audio.Played().empty());
  EXPECT_EQ(audio.Played().back().clip, "Music");
  speaker.SetGameSound(true);
  speaker.PlayShoot();
  EXPECT_EQ(audio.Played().back().clip, "Shoot");
}

}  // namespace
