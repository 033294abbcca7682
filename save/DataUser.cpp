#include "save/DataUser.h"

#include <algorithm>
#include <cstdint>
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

void ReadFields(FieldReader& r, DataUserSave& s) {
  r.Read("coins", s.coins);
  r.Read("bestScore", s.bestScore);
  r.Read("ballNum", s.ballNum);
  r.Read("boardList", s.boardList);
}

void DataUser::Init() {
  // A record that is not one at all is treated as a missing one: the player starts afresh instead
  // of the game stopping, and the other records of the store stay as they are.
  std::optional<DataUserSave> loaded = Store().LoadOrForget<DataUserSave>(DataUserSaveName, "Init exception = ");
  dataUserSave = loaded.value_or(DataUserSave{});
  BoundToWhatAGameReaches(dataUserSave);
  Save();
}

void DataUser::BoundToWhatAGameReaches(DataUserSave& s) {
  const int32_t best = std::clamp(s.bestScore, 0, kHighestFloor);
  if (best != s.bestScore) {
    eng::Log::Warning(std::string(DataUserSaveName) + ": bestScore = " + std::to_string(s.bestScore) +
                      " is not a floor between 0 and " + std::to_string(kHighestFloor) + "; read as " +
                      std::to_string(best));
    s.bestScore = best;
  }
  // Every floor holds one extra ball, and a game kept mid-turn may already have taken the newest.
  const int64_t floors = static_cast<int64_t>(s.boardList.size());
  const int32_t mostBalls = static_cast<int32_t>(std::min<int64_t>(floors + 1, INT32_MAX));
  if (s.ballNum > mostBalls) {
    eng::Log::Warning(std::string(DataUserSaveName) + ": ballNum = " + std::to_string(s.ballNum) +
                      " is more than a board of " + std::to_string(floors) + " floors allows; read as " +
                      std::to_string(mostBalls));
    s.ballNum = mostBalls;
  }
}

void DataUser::Save() { Store().Save(DataUserSaveName, dataUserSave); }

void DataUser::AddCoin() { AddCoins(1); }

void DataUser::AddCoins(int32_t num) {
  dataUserSave.coins = SaturatingAdd(dataUserSave.coins, num);
  Save();
}

void DataUser::ReduceCoins(int32_t num) {
  dataUserSave.coins = num == INT32_MIN ? SaturatingAdd(dataUserSave.coins, INT32_MAX)
                                        : SaturatingAdd(dataUserSave.coins, -num);
  Save();
}

void DataUser::SetBestScore(int32_t score) {
  if (score > dataUserSave.bestScore) dataUserSave.bestScore = score;
  Save();
}

void DataUser::AddBall() { AddBalls(1); }

void DataUser::AddBalls(int32_t num) {
  dataUserSave.ballNum = SaturatingAdd(dataUserSave.ballNum, num);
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
  const int32_t stored = Store().LoadIntOrZero(kCheckPointKey, "GetCheckPoint exception = ");
  // A checkpoint is a floor a game has cleared, so never beyond the best score.
  const int32_t most = std::max(1, dataUserSave.bestScore);
  const int32_t checkpoint = std::clamp(stored, 0, most);
  if (checkpoint != stored)
    eng::Log::Warning(std::string("CheckPoint = ") + std::to_string(stored) + " is not a floor between 0 and the best score " +
                      std::to_string(dataUserSave.bestScore) + "; read as " + std::to_string(checkpoint));
  return checkpoint;
}

}  // namespace game
