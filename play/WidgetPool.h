#pragma once
#include <cstdint>
#include <deque>

#include "base/Singleton.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "play/BallHandle.h"

/// Keeps the balls and the four kinds of break bursts ready so that volleys and cascades of
/// breaks create nothing while free objects remain. Grows on demand and never shrinks; its
/// objects live for the whole run under the pool's own object. A list holds the free objects;
/// taking the first and appending cost the same however large the pool has grown.
namespace game {

class NewBall;

class WidgetPool : public Singleton<WidgetPool> {
 public:
  static constexpr int kInitialBalls = 50;
  static constexpr int kInitialBrickBursts = 10;
  static constexpr int kInitialItemBursts = 5;
  static constexpr float kBurstSeconds = 4;  // game time until a popped burst comes back

  std::deque<BallHandle> balls;
  std::deque<eng::Handle<eng::GameObject>> brickBreakEffects;
  std::deque<eng::Handle<eng::GameObject>> brickBreakChallengeEffects;
  std::deque<eng::Handle<eng::GameObject>> addBallBreakEffects;
  std::deque<eng::Handle<eng::GameObject>> addCoinBreakEffects;

  void Init();
  void InactiveAllObj();
  NewBall* PopBall();
  void RecycleBall(NewBall* ball);
  eng::GameObject* PopBrickBreakEffect();
  eng::GameObject* PopBrickBreakChallengeEffect();
  eng::GameObject* PopAddBallBreakEffect();
  eng::GameObject* PopAddCoinBreakEffect();

 private:
  using EffectList = std::deque<eng::Handle<eng::GameObject>>;
  eng::GameObject* PopEffect(EffectList& list, const char* path);
  eng::Task ReturnEffect(eng::Handle<eng::GameObject> effect, EffectList* list);
  NewBall* MakeBall();
  void AddFreeBall(NewBall* ball);
};

}  // namespace game
