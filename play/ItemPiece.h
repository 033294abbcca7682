#pragma once
#include <cstdint>
#include <vector>

#include "base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefabs.h"
#include "engine/tween/TweenClip.h"

/// The frame the seven pick-up pieces share: a cell of a field (row, column, type code), a
/// trigger that reacts to balls in play, and removal (cell cleared on its board, object
/// destroyed). Pieces live under the board's piece container and are never pooled.
namespace game {

class NewBall;
class NewBrick;

class ItemPiece : public eng::Component {
 public:
  int32_t mRow = 0;
  int32_t mColumn = 0;
  int32_t mType = 1000;

  /// Parents the piece under `parent` and places it on its cell (items appear at full size).
  void Init(eng::GameObject* parent, int32_t row, int32_t column);
  [[nodiscard]] bool IsClassic() const;

  void OnBallTriggerEnter2D(const eng::SystemBall2D& ball) override;

 protected:
  /// Instantiates `path` and sets the type code; null (logged by the templates) when missing.
  template <class T>
  static T* CreatePiece(const char* path, int32_t type) {
    T* piece = eng::Prefabs::Instantiate<T>(path);
    if (piece) piece->mType = type;
    return piece;
  }
  /// A ball in play (ball layer) entered the trigger.
  virtual void OnBallEnter(NewBall* ball) = 0;
  virtual void OnPlaced() {}
  /// Clears the cell on the piece's board and destroys the piece.
  void RemoveFromField();
  [[nodiscard]] std::vector<NewBrick*> RowBricks();
  [[nodiscard]] std::vector<NewBrick*> ColumnBricks();
  [[nodiscard]] std::vector<NewBrick*> CrossBricks();
};

/// A piece collected on first contact (extra ball, coin): `mRank` uses left.
class CollectItemPiece : public ItemPiece {
 public:
  int32_t mRank = 1;

 protected:
  void OnPlaced() override { mRank = 1; }
  /// Spends a use; false when none is left (a second contact in the same step).
  bool TakeUse();
};

/// A piece that keeps working for every ball of the turn once triggered and removes itself at
/// the board's next UpdateState (double life, faker, lasers).
class TurnItemPiece : public ItemPiece {
 public:
  Callback<> mUpdate;

  /// Runs the pending end-of-turn action, if any.
  void UpdateState();

 protected:
  /// Sets the end-of-turn action to `removal` (the piece's own …Dead operation). Later balls of
  /// the turn find it set already: nothing is rebuilt per contact.
  template <class T>
  void ArmRemoval(void (T::*removal)()) {
    if (mUpdate) return;
    T* self = static_cast<T*>(this);
    mUpdate = [self, removal] { (self->*removal)(); };
  }
};

/// The beams of the lasers: each flashes across its floor or column when the laser fires.
class LaserItemPiece : public TurnItemPiece {
 public:
  /// Every beam hidden / every beam's flash restarted from its start.
  virtual void HideLaser() = 0;
  virtual void ShowLaser() = 0;

 protected:
  /// Instantiates `path` like CreatePiece, with the beams hidden.
  template <class T>
  static T* CreateLaser(const char* path, int32_t type) {
    T* laser = CreatePiece<T>(path, type);
    if (laser) laser->HideLaser();
    return laser;
  }
  /// Sound, beams, one point of damage to each of `bricks` (walked safely while bricks break).
  void Fire(const std::vector<NewBrick*>& bricks);
  /// A row beam spans the whole floor whatever the laser's column: centres it on the middle
  /// column and makes it as wide as the field.
  void CentreRowBeam(eng::TweenClip* beam) const;
  /// Hides a beam: scale (1, 0, 1) for a row beam, (0, 1, 1) for a column beam.
  static void HideBeam(eng::TweenClip* beam, bool rowBeam);
  static void RestartBeam(eng::TweenClip* beam);
};

}  // namespace game
