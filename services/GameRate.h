#pragma once
#include <cstdint>

#include "base/Singleton.h"
#include "save/GameSaveData.h"

/// Whether the player has rated the game, and when a rating prompt may be offered: while ads are on and
/// the game is unrated, on every rate_interval-th ask. Rating with more than three stars opens the
/// game's store page. The record lives under "GameRateClass". One instance for the whole run.
namespace game {

struct GameRateClass {
  int32_t askedRateTimes = 0;
  bool isRated = false;
};
void to_json(Json& j, const GameRateClass& r);
void ReadFields(FieldReader& r, GameRateClass& s);

class GameRate : public Singleton<GameRate> {
 public:
  static constexpr const char* SaveName = "GameRateClass";

  /// Loads the record; a missing one is a new record, first written by the first change.
  void Awake() override;
  /// Counts the ask and answers whether to show the prompt now.
  [[nodiscard]] bool IsShowRate();
  /// Records a rating of `star` stars (1 to 5).
  void Rate(int32_t star);
  [[nodiscard]] bool rated() const { return gameRateClass.isRated; }
  [[nodiscard]] const GameRateClass& record() const { return gameRateClass; }

 private:
  void Save();
  [[nodiscard]] static bool IsRatePass(int32_t star) { return star > 3; }
  void ShowGooglePlayRate();

  GameRateClass gameRateClass;
};

}  // namespace game
