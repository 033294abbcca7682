#include "save/GameSaveData.h"

namespace game {

namespace {
eng::PrefsStore* gInstalledStore = nullptr;
}  // namespace

eng::PrefsStore& GameSaveData::Store() { return gInstalledStore ? *gInstalledStore : eng::Prefs(); }

void GameSaveData::SetStore(eng::PrefsStore* store) { gInstalledStore = store; }

}  // namespace game
