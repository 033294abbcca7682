#pragma once
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "save/GameSaveData.h"

/// The player's own record (coins, best score, the saved classic board) and the two keys kept
/// beside it: the board's brick values and the checkpoint. Loaded once, written through.
namespace game {

using IntGrid = std::vector<std::vector<int32_t>>;

struct DataUserSave {
  int32_t coins = 5;
  int32_t bestScore = 0;
  int32_t ballNum = 1;
  IntGrid boardList;
};
void to_json(Json& j, const DataUserSave& s);
void ReadFields(FieldReader& r, DataUserSave& s);

class DataUser : public Singleton<DataUser> {
 public:
  static constexpr const char* DataUserSaveName = "DataUserSave";
  /// Highest floor a game can reach: the k-th turn fires k balls 0.1 s apart, so floor 100,000 lies
  /// years of play away. A best score (and so a checkpoint) beyond it is damage.
  static constexpr int32_t kHighestFloor = 100000;

  void Awake() override { Init(); }
  void Init();
  void Save();
  [[nodiscard]] DataUserSave& GetDataUser() { return dataUserSave; }

  void AddCoin();
  void AddCoins(int32_t num);
  void ReduceCoins(int32_t num);
  void SetBestScore(int32_t score);
  void AddBall();
  void AddBalls(int32_t num);
  void SetBallNum(int32_t num);
  void SetBoardList(const IntGrid& boardList);
  void SetBallNumAndBoardList(int32_t num, const IntGrid& boardList);
  void SetBoardValueList(const IntGrid& boardValueList);
  [[nodiscard]] IntGrid GetBoardValueList();
  void ClearData();
  void SetCheckPoint(int32_t floor);
  [[nodiscard]] int32_t GetCheckPoint();

  DataUserSave dataUserSave;

 private:
  /// Numbers a real game cannot reach (a ball count beyond what its floors give) are logged and clamped.
  static void BoundToWhatAGameReaches(DataUserSave& s);
};

}  // namespace game
