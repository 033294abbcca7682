/*
 * Hands out balls and break bursts from lists of free objects, making a new one only when a list
 * yields none. A ball stays out until its user passes it to RecycleBall, while a burst returns
 * through the coroutine that PopEffect starts. Objects in use are in no list, so InactiveAllObj
 * leaves them alone.
 */
#include "play/WidgetPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "play/BallSystem.h"
#include "play/NewBall.h"

namespace game {
namespace {
constexpr const char* kBrickBurst = "Prefabs/ef_hit_blockbreak";
constexpr const char* kBrickChallengeBurst = "Prefabs/ef_hit_blockbreak_Challenge";
constexpr const char* kAddBallBurst = "Prefabs/ef_hit_addballbreak";
constexpr const char* kAddCoinBurst = "Prefabs/ef_hit_addcoinbreak";

void Fill(std::deque<eng::Handle<eng::GameObject>>& list, const char* path, int count, eng::GameObject* parent) {
  // A prefab that fails to instantiate is skipped, so the list can end up shorter than count.
  for (int i = 0; i < count; ++i)
    if (eng::GameObject* g = eng::Prefabs::Instantiate(path, parent)) list.emplace_back(g);
}
}  // namespace

NewBall* WidgetPool::MakeBall() {
  BallSystem::On(*gameObject());  // made where the pool is, as its balls always were
  return NewBall::Creat();
}

void WidgetPool::AddFreeBall(NewBall* ball) {
  // A ball recycled twice must not be listed twice, or two later pops would hand out the same one.
  if (ball->pooled_) return;
  ball->pooled_ = true;
  balls.emplace_back(ball);
}

void WidgetPool::Init() {
  for (int i = 0; i < kInitialBalls; ++i)
    if (NewBall* ball = MakeBall()) AddFreeBall(ball);
  Fill(brickBreakEffects, kBrickBurst, kInitialBrickBursts, gameObject());
  Fill(brickBreakChallengeEffects, kBrickChallengeBurst, kInitialBrickBursts, gameObject());
  Fill(addBallBreakEffects, kAddBallBurst, kInitialItemBursts, gameObject());
  Fill(addCoinBreakEffects, kAddCoinBurst, kInitialItemBursts, gameObject());
  InactiveAllObj();
}

void WidgetPool::InactiveAllObj() {
  for (auto& ball : balls)
    if (ball) ball->SetActive(false);
  for (EffectList* list : {&brickBreakEffects, &brickBreakChallengeEffects, &addBallBreakEffects, &addCoinBreakEffects})
    for (auto& effect : *list)
      if (effect) effect->SetActive(false);
}

NewBall* WidgetPool::PopBall() {
  NewBall* ball = nullptr;
  // A handle whose object is gone gives null; it is dropped and the next one tried.
  while (!ball && !balls.empty()) {
    ball = balls.front().Get();
    balls.pop_front();
  }
  // Left set, this flag would make AddFreeBall ignore the ball's next return.
  if (ball) ball->pooled_ = false;
  if (!ball) ball = MakeBall();
  if (!ball) return nullptr;
  if (!ball->activeSelf()) ball->SetActive(true);
  return ball;
}

void WidgetPool::RecycleBall(NewBall* ball) {
  if (!ball) return;
  AddFreeBall(ball);
  ball->SetActive(false);
}

eng::GameObject* WidgetPool::PopEffect(EffectList& list, const char* path) {
  eng::GameObject* effect = nullptr;
  while (!effect && !list.empty()) {
    effect = list.front().Get();
    list.pop_front();
  }
  if (!effect) effect = eng::Prefabs::Instantiate(path, gameObject());
  if (!effect) return nullptr;
  if (!effect->activeSelf()) effect->SetActive(true);
  // With 10 free brick bursts, an eleventh popped within 4 seconds is instantiated, and the list
  // holds 11 once all are back.
  StartCoroutine(ReturnEffect(effect, &list));
  return effect;
}

// Takes a handle because the burst may be destroyed during the wait; it is then simply not
// returned. The list pointer refers to a member of the pool.
eng::Task WidgetPool::ReturnEffect(eng::Handle<eng::GameObject> effect, EffectList* list) {
  co_await eng::WaitForSeconds(kBurstSeconds);
  if (!effect) co_return;
  list->emplace_back(effect);
  effect->SetActive(false);
}

eng::GameObject* WidgetPool::PopBrickBreakEffect() { return PopEffect(brickBreakEffects, kBrickBurst); }
eng::GameObject* WidgetPool::PopBrickBreakChallengeEffect() {
  return PopEffect(brickBreakChallengeEffects, kBrickChallengeBurst);
}
eng::GameObject* WidgetPool::PopAddBallBreakEffect() { return PopEffect(addBallBreakEffects, kAddBallBurst); }
eng::GameObject* WidgetPool::PopAddCoinBreakEffect() { return PopEffect(addCoinBreakEffects, kAddCoinBurst); }

}  // namespace game
