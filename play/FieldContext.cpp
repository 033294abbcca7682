#include "play/FieldContext.h"

#include "play/Board.h"
#include "play/FieldLinks.h"
#include "play/LayerManager.h"
#include "play/PlayField.h"
#include "play/Speaker.h"
#include "play/WidgetPool.h"
#include "save/DataFastVolleys.h"
#include "save/DataUser.h"
#include "save/GameSaveData.h"

namespace game {

namespace {

/// The manager set, else the game's one (found, or made on this first use, as by the manager).
template <class T>
T* SetOrGames(const eng::Handle<T>& set) {
  if (T* manager = set.Get()) return manager;
  return T::Instance();
}

}  // namespace

LayerManager* FieldContext::Layers() const { return SetOrGames(layers); }
Speaker* FieldContext::Sound() const { return SetOrGames(sound); }
WidgetPool* FieldContext::Pool() const { return SetOrGames(pool); }
DataUser* FieldContext::User() const { return SetOrGames(user); }
GameSaveData* FieldContext::Store() const { return SetOrGames(store); }
DataFastVolleys* FieldContext::FastVolleys() const { return SetOrGames(fastVolleys); }

const FieldContext& ContextOf(int32_t type) {
  static const FieldContext kGamesOwn;
  const PlayField* field = type == kClassicType ? static_cast<const PlayField*>(ClassicBoard()) : ChallengeField();
  return field ? field->Context() : kGamesOwn;
}

}  // namespace game
