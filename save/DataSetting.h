/*
 * Holds the two switches in memory, filled on Awake, and writes the whole record back whenever a
 * setter changes one.
 */
#pragma once
#include "base/Singleton.h"
#include "save/GameSaveData.h"

/// The player's two audio switches, under "DataSettingSave".
namespace game {

class DataSetting : public Singleton<DataSetting> {
 public:
  struct DataSettingSave {
    // These defaults also stand in for a member that cannot be read.
    bool sound = true;
    bool music = true;
  };
  static constexpr const char* SaveName = "DataSettingSave";

  void Awake() override { InitData(); }
  void InitData();
  [[nodiscard]] bool GetGameSound() const { return save.sound; }
  [[nodiscard]] bool GetGameMusic() const { return save.music; }
  void SetGameSound(bool soun);
  void SetGameMusic(bool mus);
  void Save();

  // A direct change here is not stored until Save is called.
  DataSettingSave save;
};
void to_json(Json& j, const DataSetting::DataSettingSave& s);
void ReadFields(FieldReader& r, DataSetting::DataSettingSave& s);

}  // namespace game
