/*
 * Resolves the managers a field works with at each call, and picks the context for a piece's type
 * code from the field that is up at that moment.
 */
#include "play/FieldContext.h"

#include "base/ManagerLookup.h"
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

LayerManager* FieldContext::Layers() const { return SetOrInstance(layers); }
Speaker* FieldContext::Sound() const { return SetOrInstance(sound); }
WidgetPool* FieldContext::Pool() const { return SetOrInstance(pool); }
DataUser* FieldContext::User() const { return SetOrInstance(user); }
GameSaveData* FieldContext::Store() const { return SetOrInstance(store); }
DataFastVolleys* FieldContext::FastVolleys() const { return SetOrInstance(fastVolleys); }

const FieldContext& ContextOf(int32_t type) {
  // Its handles stay empty, so each getter falls back to the game's own manager; static, because a
  // reference to it is returned.
  static const FieldContext kGamesOwn;
  // Looked up directly, since FieldOf would log a warning for a missing field.
  const PlayField* field = type == kClassicType ? static_cast<const PlayField*>(ClassicBoard()) : ChallengeField();
  return field ? field->Context() : kGamesOwn;
}

}  // namespace game
