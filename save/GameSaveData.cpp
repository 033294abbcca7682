#include "save/GameSaveData.h"

namespace game {

namespace {
eng::PrefsStore* gInstalledStore = nullptr;
bool gWritePending = false;
bool gWriteFailing = false;
}  // namespace

eng::PrefsStore& GameSaveData::Store() { return gInstalledStore ? *gInstalledStore : eng::Prefs(); }

void GameSaveData::SetStore(eng::PrefsStore* store) {
  WritePending();
  gInstalledStore = store;
  gWriteFailing = false;
}

void GameSaveData::RequestWrite() {
  if (gWritePending) return;
  gWritePending = true;
  StartCoroutine(WriteAtEndOfFrame());
}

eng::Task GameSaveData::WriteAtEndOfFrame() {
  co_await eng::EndOfFrame();
  WritePending();
}

void GameSaveData::WritePending() {
  if (!gWritePending) return;
  gWritePending = false;
  eng::PrefsStore& store = Store();
  // A blocked store said why when it was opened; asking it again every frame would only repeat it.
  gWriteFailing = store.SavingBlocked() || !store.Save();
}

bool GameSaveData::WriteFailing() { return gWriteFailing || Store().SavingBlocked(); }

void GameSaveData::OnDestroy() {
  WritePending();  // the end of the run: what the last frame saved still reaches the disk
  Singleton<GameSaveData>::OnDestroy();
}

void GameSaveData::KeepDamaged(const std::string& name, const std::string& text) {
  if (std::optional<std::filesystem::path> kept = Store().KeepCopy(name, text))
    eng::Log::Info(name + ": its damaged text is kept as " + kept->string());
}

}  // namespace game
