#include "save/DataUser.h"

#include <string>

#include "engine/services/Log.h"

namespace game {

namespace {
constexpr const char* kBoardValuesKey = "BoardValues";
constexpr const char* kCheckPointKey = "CheckPoint";

GameSaveData& Store() { return *GameSaveData::Instance(); }
}  // namespace

void to_json(Json& j, const DataUserSave& s) {
  j = Json::object();
  j["coins"] = s.coins;
  j["bestScore"] = s.bestScore;
  j["ballNum"] = s.ballNum;
  j["boardList"] = s.boardList;
}

void from_json(const Json& j, DataUserSave& s) {
  DataUserSave defaults;
  s.coins = j.value("coins", defaults.coins);
  s.bestScore = j.value("bestScore", defaults.bestScore);
  s.ballNum = j.value("ballNum", defaults.ballNum);
  s.boardList = j.value("boardList", defaults.boardList);
}

void DataUser::Init() {
  // A damaged record is treated as a missing one: the player starts afresh instead of the game
  // stopping, and the other records of the store stay as they are.
  std::optional<DataUserSave> loaded = Store().LoadOrForget<DataUserSave>(DataUserSaveName, "Init exception = ");
  dataUserSave = loaded.value_or(DataUserSave{});
  Save();
}

void DataUser::Save() { Store().Save(DataUserSaveName, dataUserSave); }

void DataUser::AddCoin() {
  dataUserSave.coins += 1;
  Save();
}

void DataUser::AddCoins(int32_t num) {
  dataUserSave.coins += num;
  Save();
}

void DataUser::ReduceCoins(int32_t num) {
  dataUserSave.coins -= num;
  Save();
}

void DataUser::SetBestScore(int32_t score) {
  if (score > dataUserSave.bestScore) dataUserSave.bestScore = score;
  Save();
}

void DataUser::AddBall() {
  dataUserSave.ballNum += 1;
  Save();
}

void DataUser::AddBalls(int32_t num) {
  dataUserSave.ballNum += num;
  Save();
}

void DataUser::SetBallNum(int32_t num) {
  dataUserSave.ballNum = num;
  Save();
}

void DataUser::SetBoardList(const IntGrid& boardList) {
  dataUserSave.boardList = boardList;  // copies: the caller's later changes stay out
  Save();
}

void DataUser::SetBallNumAndBoardList(int32_t num, const IntGrid& boardList) {
  dataUserSave.ballNum = num;
  dataUserSave.boardList = boardList;
  Save();
}

void DataUser::SetBoardValueList(const IntGrid& boardValueList) {
  Store().Save(kBoardValuesKey, boardValueList);
}

IntGrid DataUser::GetBoardValueList() {
  try {
    if (auto stored = Store().Load<IntGrid>(kBoardValuesKey)) return *stored;
  } catch (const std::exception& e) {
    // Unreadable values: rebuilt from the board below, as for a board saved before values were kept.
    eng::Log::Error(std::string("GetBoardValueList exception = ") + e.what());
  }
  IntGrid values;
  values.reserve(dataUserSave.boardList.size());
  for (size_t i = 0; i < dataUserSave.boardList.size(); ++i) {
    values.emplace_back(dataUserSave.boardList[i].size(), static_cast<int32_t>(i + 1));
  }
  return values;
}

void DataUser::ClearData() {
  dataUserSave.ballNum = 1;
  dataUserSave.boardList.clear();
  Save();
  IntGrid values = GetBoardValueList();
  values.clear();
  SetBoardValueList(values);
}

void DataUser::SetCheckPoint(int32_t floor) { Store().Save(kCheckPointKey, floor); }

int32_t DataUser::GetCheckPoint() {
  try {
    return Store().LoadInt(kCheckPointKey);
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("GetCheckPoint exception = ") + e.what());
    return 0;
  }
}

}  // namespace game
