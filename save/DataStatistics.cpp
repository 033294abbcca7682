/*
 * Loads the counters, then changes them in memory and passes the whole record to the store after
 * each change. The disk write waits for the end of the frame, so several changes in one frame
 * share it.
 */
#include "save/DataStatistics.h"

namespace game {

void to_json(Json& j, const DataStatistics::DataStatisticsSave& s) {
  j = Json::object();
  j["isRated"] = s.isRated;
  j["playtimes"] = s.playtimes;
  j["wintimes"] = s.wintimes;
  j["apptimes"] = s.apptimes;
}

void ReadFields(FieldReader& r, DataStatistics::DataStatisticsSave& s) {
  r.Read("isRated", s.isRated);
  r.Read("playtimes", s.playtimes);
  r.Read("wintimes", s.wintimes);
  r.Read("apptimes", s.apptimes);
}

void DataStatistics::InitData() {
  dataSave = GameSaveData::Instance()->LoadOrCreate<DataStatisticsSave>(keyData, "InitData exception = ");
}

void DataStatistics::StartGame() {
  // Stays at 2147483647 once there: wrapping would turn the count negative and break the tests
  // made on it.
  dataSave.playtimes = SaturatingAdd(dataSave.playtimes, 1);
  Save();
}

void DataStatistics::OpenApp() {
  dataSave.apptimes = SaturatingAdd(dataSave.apptimes, 1);
  Save();
}

void DataStatistics::WinGame() {
  dataSave.wintimes = SaturatingAdd(dataSave.wintimes, 1);
  Save();
}

void DataStatistics::SetRated() {
  dataSave.isRated = true;
  Save();
}

void DataStatistics::Save() { GameSaveData::Instance()->Save(keyData, dataSave); }

}  // namespace game
