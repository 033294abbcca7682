#include "save/GameSaveData.h"

namespace game {

namespace {
eng::PrefsStore* gInstalledStore = nullptr;
bool gWritePending = false;
}  // namespace

eng::PrefsStore& GameSaveData::Store() { return gInstalledStore ? *gInstalledStore : eng::Prefs(); }

void GameSaveData::SetStore(eng::PrefsStore* store) {
  WritePending();
  gInstalledStore = store;
}

void GameSaveData::RequestWrite() {
  if (gWritePending) return;
  gWritePending = true;
  StartCoroutine(WriteAtEndOfFrame());
}

eng::Task GameSaveData::WriteAtEndOfFrame() {
  co_await eng::EndOfFrame();
  if (!gWritePending) co_return;  // written meanwhile by WritePending
  gWritePending = false;
  eng::PrefsStore& store = Store();
  // A blocked store said why when it was opened; asking it again every frame would only repeat it.
  // The disk's part runs on the store's writer thread: the frame that saved goes on at once.
  if (!store.SavingBlocked()) store.SaveInBackground();
}

void GameSaveData::WritePending() {
  eng::PrefsStore& store = Store();
  store.FinishBackgroundSaves();
  if (!gWritePending) return;
  gWritePending = false;
  if (!store.SavingBlocked()) store.Save();
}

bool GameSaveData::WriteFailing() { return Store().SavingBlocked() || Store().LastSaveFailed(); }

void GameSaveData::OnDestroy() {
  WritePending();  // the end of the run: what the last frame saved still reaches the disk
  Singleton<GameSaveData>::OnDestroy();
}

void GameSaveData::KeepDamaged(const std::string& name, const std::string& text) {
  if (std::optional<std::filesystem::path> kept = Store().KeepCopy(name, text))
    eng::Log::Info(name + ": its damaged text is kept as " + kept->string());
}

}  // namespace game
