#include "save/DataStatistics.h"

namespace game {

void to_json(Json& j, const DataStatistics::DataStatisticsSave& s) {
  j = Json::object();
  j["isRated"] = s.isRated;
  j["playtimes"] = s.playtimes;
  j["wintimes"] = s.wintimes;
  j["apptimes"] = s.apptimes;
}

void from_json(const Json& j, DataStatistics::DataStatisticsSave& s) {
  DataStatistics::DataStatisticsSave defaults;
  s.isRated = j.value("isRated", defaults.isRated);
  s.playtimes = j.value("playtimes", defaults.playtimes);
  s.wintimes = j.value("wintimes", defaults.wintimes);
  s.apptimes = j.value("apptimes", defaults.apptimes);
}

void DataStatistics::InitData() {
  dataSave = GameSaveData::Instance()->LoadOrCreate<DataStatisticsSave>(keyData, "InitData exception = ");
}

void DataStatistics::StartGame() {
  dataSave.playtimes += 1;
  Save();
}

void DataStatistics::OpenApp() {
  dataSave.apptimes += 1;
  Save();
}

void DataStatistics::WinGame() {
  dataSave.wintimes += 1;
  Save();
}

void DataStatistics::SetRated() {
  dataSave.isRated = true;
  Save();
}

void DataStatistics::Save() { GameSaveData::Instance()->Save(keyData, dataSave); }

}  // namespace game
