/*
 * Keeps the play, win and app start counters and the rated flag in one record, which Awake has
 * InitData prepare and the getters read from memory.
 */
#pragma once
#include "base/Singleton.h"
#include "save/GameSaveData.h"

/// App starts and games played, under "DataStatistics".
namespace game {

class DataStatistics : public Singleton<DataStatistics> {
 public:
  struct DataStatisticsSave {
    bool isRated = false;
    int32_t playtimes = 0;
    int32_t wintimes = 0;
    int32_t apptimes = 0;
  };
  static constexpr const char* keyData = "DataStatistics";

  void Awake() override { InitData(); }
  void InitData();
  [[nodiscard]] int32_t playTimes() const { return dataSave.playtimes; }
  [[nodiscard]] int32_t winTimes() const { return dataSave.wintimes; }
  [[nodiscard]] bool isRated() const { return dataSave.isRated; }
  [[nodiscard]] int32_t appTimes() const { return dataSave.apptimes; }
  void StartGame();
  void OpenApp();
  void WinGame();
  void SetRated();
  // Turns false as soon as playtimes leaves 0, so ask before the game is counted.
  [[nodiscard]] bool IsFirstPlay() const { return dataSave.playtimes == 0; }
  // Compares with 1, not 0: false at 0 wins, true at 1, false again from 2.
  [[nodiscard]] bool IsFirstWin() const { return dataSave.wintimes == 1; }
  void Save();

  DataStatisticsSave dataSave;
};
void to_json(Json& j, const DataStatistics::DataStatisticsSave& s);
void ReadFields(FieldReader& r, DataStatistics::DataStatisticsSave& s);

}  // namespace game
