#include "save/DataSetting.h"

namespace game {

void to_json(Json& j, const DataSetting::DataSettingSave& s) {
  j = Json::object();
  j["sound"] = s.sound;
  j["music"] = s.music;
}

void ReadFields(FieldReader& r, DataSetting::DataSettingSave& s) {
  r.Read("sound", s.sound);
  r.Read("music", s.music);
}

void DataSetting::InitData() {
  // A record that is not one at all counts as a missing one: both switches come back on and the
  // record is written again, so a bad file never keeps the game from starting.
  save = GameSaveData::Instance()->LoadOrCreate<DataSettingSave>(SaveName, "InitData exception = ");
}

void DataSetting::SetGameSound(bool soun) {
  save.sound = soun;
  Save();
}

void DataSetting::SetGameMusic(bool mus) {
  save.music = mus;
  Save();
}

void DataSetting::Save() { GameSaveData::Instance()->Save(SaveName, save); }

}  // namespace game
