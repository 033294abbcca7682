#include "save/DataFastVolleys.h"

#include "save/GameSaveData.h"

namespace game {

void DataFastVolleys::Awake() {
  // Nothing stored (or a damaged value, logged by the store) keeps the pace of the rules.
  on_ = GameSaveData::Instance()->LoadOrForget<bool>(SaveName, "FastVolleys exception = ").value_or(false);
}

void DataFastVolleys::SetOn(bool on) {
  on_ = on;
  GameSaveData::Instance()->Save(SaveName, on_);
}

}  // namespace game
