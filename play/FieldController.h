#pragma once
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

/// The app controller as the pieces and the shooters see it: the break bursts it pops from the
/// pool and places, and the speed the balls leave at. The controller (ui/UIControl.h) derives from
/// it; the field reaches it through AppController() (play/FieldLinks.h).
namespace game {

/// Units per second of a fired ball at start-up and again after every turn.
inline constexpr int32_t kDefaultBallSpeed = 8;

class FieldController {
 public:
  /// Units per second of every ball the shooters fire.
  int32_t mBallSpeed = kDefaultBallSpeed;

  /// A classic brick's burst at `position` (world), its particles tinted `color`.
  virtual void ShowBrickBreakEffect(eng::Vec3 position, eng::Color color) = 0;
  /// A daily challenge brick's burst at `position` (world), its particles tinted `color`.
  virtual void ShowBrickBreakChallengeEffect(eng::Vec3 position, eng::Color color) = 0;
  virtual void ShowAddBallBreakEffect(eng::Vec3 position) = 0;
  virtual void ShowAddCoinBreakEffect(eng::Vec3 position) = 0;

 protected:
  ~FieldController() = default;
};

}  // namespace game
