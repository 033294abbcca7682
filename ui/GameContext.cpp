/*
 * Resolves each manager a screen asks for by passing the matching handle to SetOrInstance. Nothing
 * is cached here, so a handle set later takes effect at the next call. The accessors do not depend
 * on one another and can be called in any order.
 */
#include "ui/GameContext.h"

#include "ads/AdLogicManager.h"
#include "ads/AdSdk.h"
#include "base/ManagerLookup.h"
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

// These bodies stand here because the includes above supply the full manager types; in the header
// they would see only forward declarations.
DataUser* GameContext::User() const { return SetOrInstance(user); }
DataSetting* GameContext::Settings() const { return SetOrInstance(settings); }
DataStatistics* GameContext::Statistics() const { return SetOrInstance(statistics); }
DataFastVolleys* GameContext::FastVolleys() const { return SetOrInstance(fastVolleys); }
DataLevelManager* GameContext::Levels() const { return SetOrInstance(levels); }
DataCsvReader* GameContext::LevelReader() const { return SetOrInstance(levelReader); }
DataCalendarChallenge* GameContext::Calendar() const { return SetOrInstance(calendar); }
Speaker* GameContext::Sound() const { return SetOrInstance(sound); }
WidgetPool* GameContext::Pool() const { return SetOrInstance(pool); }
AdSdk* GameContext::Ads() const { return SetOrInstance(ads); }
AdLogicManager* GameContext::Services() const { return SetOrInstance(services); }
GameRate* GameContext::Rating() const { return SetOrInstance(rating); }
AudioSourcePool* GameContext::Clicks() const { return SetOrInstance(clicks); }

}  // namespace game
