#include "ui/GameContext.h"

#include "ads/AdLogicManager.h"
#include "ads/AdSdk.h"
#include "levels/DataCalendarChallenge.h"
#include "levels/DataCsvReader.h"
#include "levels/DataLevelManager.h"
#include "play/Speaker.h"
#include "play/WidgetPool.h"
#include "save/DataFastVolleys.h"
#include "save/DataSetting.h"
#include "save/DataStatistics.h"
#include "save/DataUser.h"
#include "services/GameRate.h"
#include "ui/AudioSourcePool.h"

namespace game {

namespace {

/// The held manager, or the game's one (held from now on). Null only after the game has destroyed it.
template <class T>
T* HeldOrFound(eng::Handle<T>& held) {
  if (T* manager = held.Get()) return manager;
  T* found = T::Instance();
  held = found;
  return found;
}

}  // namespace

DataUser* GameContext::User() const { return HeldOrFound(user); }
DataSetting* GameContext::Settings() const { return HeldOrFound(settings); }
DataStatistics* GameContext::Statistics() const { return HeldOrFound(statistics); }
DataFastVolleys* GameContext::FastVolleys() const { return HeldOrFound(fastVolleys); }
DataLevelManager* GameContext::Levels() const { return HeldOrFound(levels); }
DataCsvReader* GameContext::LevelReader() const { return HeldOrFound(levelReader); }
DataCalendarChallenge* GameContext::Calendar() const { return HeldOrFound(calendar); }
Speaker* GameContext::Sound() const { return HeldOrFound(sound); }
WidgetPool* GameContext::Pool() const { return HeldOrFound(pool); }
AdSdk* GameContext::Ads() const { return HeldOrFound(ads); }
AdLogicManager* GameContext::Services() const { return HeldOrFound(services); }
GameRate* GameContext::Rating() const { return HeldOrFound(rating); }
AudioSourcePool* GameContext::Clicks() const { return HeldOrFound(clicks); }

}  // namespace game
