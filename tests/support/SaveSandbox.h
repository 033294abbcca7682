#pragma once
#include <string>

#include "engine/services/PrefsStore.h"
#include "save/GameSaveData.h"
#include "tests/support/TempDir.h"

namespace testsupport {

/// A private preference store in a temp folder, installed as the game's store while it lives.
/// Reopen() reads the file back as a fresh process would. Both it and OnDisk() see the disk as it
/// is once the saves of the current frame are written (the game writes them at the frame's end).
class SaveSandbox {
public:
  SaveSandbox() {
    store_.Open(dir_.Path());
    game::GameSaveData::SetStore(&store_);
  }
  ~SaveSandbox() { game::GameSaveData::SetStore(nullptr); }
  SaveSandbox(const SaveSandbox&) = delete;
  SaveSandbox& operator=(const SaveSandbox&) = delete;

  [[nodiscard]] eng::PrefsStore& store() { return store_; }
  [[nodiscard]] const std::filesystem::path& folder() const { return dir_.Path(); }
  [[nodiscard]] std::string Get(const std::string& key) const { return store_.GetString(key); }
  /// Writes a value straight into the store and to disk, as a previous run would have left it.
  void Put(const std::string& key, const std::string& text) {
    store_.SetString(key, text);
    store_.Save();
  }
  /// The store of a player who has met every pick-up: no pick-up guide opens.
  void SeenEveryPickupGuide() {
    for (const char* key : {"AddBallShowTimes", "DoubleLifeShowTimes", "FakerShowTimes"}) Put(key, "1");
  }
  /// Drops the in-memory values and loads the file again.
  void Reopen() {
    game::GameSaveData::WritePending();
    store_.Open(dir_.Path());
  }
  /// What a freshly opened store reads from disk under `key`.
  [[nodiscard]] std::string OnDisk(const std::string& key) const {
    game::GameSaveData::WritePending();
    eng::PrefsStore fresh;
    fresh.Open(dir_.Path());
    return fresh.GetString(key);
  }

private:
  TempDir dir_;
  eng::PrefsStore store_;
};

}  // namespace testsupport
