/*
 * Keeps one saved record of how often the prompt was asked for and whether a rating was given.
 * Awake has to load it before the other calls, which change it in memory and then write it whole.
 * Once Rate has run, IsShowRate refuses.
 */
#include "services/GameRate.h"

#include "base/GameInfo.h"
#include "engine/services/Log.h"
#include "services/AdOptionLinks.h"
#include "services/LinkOpener.h"

namespace game {

// The key names must stay equal to those in ReadFields, or a saved record does not read back.
void to_json(Json& j, const GameRateClass& r) {
  j = Json{{"askedRateTimes", r.askedRateTimes}, {"isRated", r.isRated}};
}

void ReadFields(FieldReader& r, GameRateClass& s) {
  r.Read("askedRateTimes", s.askedRateTimes);
  r.Read("isRated", s.isRated);
}

void GameRate::Awake() {
  gameRateClass = GameSaveData::Instance()->LoadOrForget<GameRateClass>(SaveName, "GameRate: damaged record, starting afresh: ")
                      .value_or(GameRateClass{});
}

bool GameRate::IsShowRate() {
  if (!ConfiguredAdIsOpen() || gameRateClass.isRated) {
    eng::Log::Info("RateController not allow to rate or already rated!");
    return false;
  }
  gameRateClass.askedRateTimes = SaturatingAdd(gameRateClass.askedRateTimes, 1);
  Save();
  const int32_t interval = ConfiguredRateInterval();
  // Testing for 1 first avoids a remainder by zero while no interval is set. With 3, asks 3, 6 and
  // 9 show the prompt.
  const bool show = interval >= 1 && gameRateClass.askedRateTimes % interval == 0;
  eng::Log::Info(std::string("RateController IsShowRate show = ") + (show ? "True" : "False") +
                 ", saveData.askedRateTime = " + std::to_string(gameRateClass.askedRateTimes) +
                 ", rate_interval: " + std::to_string(interval));
  return show;
}

void GameRate::Rate(int32_t star) {
  if (IsRatePass(star)) ShowGooglePlayRate();
  eng::Log::Info("RateController Rate star = " + std::to_string(star));
  // Set for a low rating too: one to three stars end the prompts without opening the store.
  gameRateClass.isRated = true;
  Save();
}

void GameRate::Save() { GameSaveData::Instance()->Save(SaveName, gameRateClass); }

void GameRate::ShowGooglePlayRate() { OpenLink(std::string(kStoreLinkPrefix) + kPackageId); }

}  // namespace game
