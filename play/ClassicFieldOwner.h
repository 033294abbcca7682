#pragma once
#include <cstdint>

#include "engine/core/Object.h"

/// The classic screen as its board, shooter and deadline see it: the screen that owns them
/// (ui/UIGame.h) derives from it, and they reach it through ClassicOwner() (play/FieldLinks.h).
namespace game {

class Board;
class Player;

class ClassicFieldOwner {
 public:
  eng::Handle<Board> mBoard;
  eng::Handle<Player> mPlayer;
  /// Balls in the next volley.
  int32_t mCurrentBallsNum = 1;

  /// The score and best score for floor index `currentFloor`.
  virtual void UpdateState(int32_t currentFloor) = 0;
  /// After a break or cleared floors: records a checkpoint when the field is empty, with its banner.
  virtual void ShowCheckPoint() = 0;
  /// A saved game has slid into place.
  virtual void ShowResumeChallenge() = 0;
  /// A game from `checkpoint` has slid into place.
  virtual void ShowStartCheckpoint(int32_t checkpoint) = 0;
  /// A brick of floor index `overFloorIndex` reached the deadline.
  virtual void GameOver(int32_t overFloorIndex) = 0;
  /// The coin label.
  virtual void UpdateDataState() = 0;
  /// The first shot of a game: the drag guide goes.
  virtual void CloseDragGuide() = 0;

 protected:
  ~ClassicFieldOwner() = default;
};

}  // namespace game
