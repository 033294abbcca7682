#pragma once
#include "play/Player.h"

/// The launcher of the daily challenge: the classic shooter's volley, buttons, gathering and
/// pause, with the challenge's own aiming (a drag counts once it has gone 80 pixels from its
/// start, and stays counted until the release) and its own field: the challenge screen's stock
/// of balls, the challenge board, balls of type code 1.
namespace game {

class PlayerChallenge : public Player {
 public:
  bool mReady = false;

  void Update() override;
  void StarNewGame();
  /// No drag line points, and the aim line hidden.
  void ClearLine();
  /// Blocked while balls wait to be fired, fly or are gathered, while paused, and once the
  /// level is won.
  [[nodiscard]] bool InputLocked() const override;

 protected:
  [[nodiscard]] int32_t StockOfBalls() const override;
  [[nodiscard]] int32_t BallType() const override { return kChallengeItemType; }
  void CloseScreenDragGuide() override;
  void AskNextFloor() override;

 private:
  void ResetDrag();
};

}  // namespace game
