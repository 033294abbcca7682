#pragma once
#include <cstdint>

#include "base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/Tween.h"

/// One ball of a volley: flies by physics, bounces off walls and bricks, passes through items,
/// dies on the bottom border (unless it holds an extra life) and reports its landing through a
/// callback. Pooled by the WidgetPool, parented under the launcher while in use; never destroyed
/// during play.
namespace game {

class NewBall : public eng::Component {
 public:
  static constexpr float kFakerScale = 0.7f;
  static constexpr float kMinVerticalSpeed = 0.5f;  // world units per second, after a wall contact
  static constexpr float kSpinDegreesPerSecond = 360;
  static constexpr float kFallSeconds = 0.4f;
  static constexpr float kSpeedUpFactor = 1.8f;

  eng::Handle<eng::Rigidbody2D> mRigibody;
  bool isDoubleLife = false;
  bool isFaker = false;
  bool isRecycled = false;
  bool isFallingDown = false;
  int32_t mRank = 1;
  eng::Vec2 mVelocity{};
  Callback<NewBall*> mDeadCallback;
  int32_t mType = 1000;
  int32_t mFlyingSlot = -1;  ///< Its place in the shooter's list of balls in flight, or -1.

  /// Builds "Prefabs/NewBall" (the pool's only way to make balls).
  static NewBall* Creat();
  void SetType(int32_t type) { mType = type; }
  void InitForNormal(eng::GameObject* parent, eng::Vec3 scale, eng::Vec2 velocity, Callback<NewBall*> cb);
  void InitForFaker(eng::GameObject* parent, eng::Vec3 scale, eng::Vec2 velocity, Callback<NewBall*> cb);
  void Shoot();
  void Freeze();
  void CheckDead();
  void DoubleLife();
  void CreateFaker();
  void SpeedUp() { mVelocity = mVelocity * kSpeedUpFactor; }
  void FallDown();

  /// The wall rule: after a wall contact the vertical speed stays at least 0.5 away from zero.
  [[nodiscard]] static eng::Vec2 ApplyWallRule(eng::Vec2 velocity);
  [[nodiscard]] eng::Vec2 velocity() const;
  /// Whether its extra life shows as a ring around it (drawn with the volley by the launcher).
  [[nodiscard]] bool ShowsDoubleLife() const { return showsDoubleLife_; }

  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
  /// A pooled ball forgets every tween still moving it (recall, rotation, gathering).
  void OnDisable() override;

 private:
  void Prepare(eng::GameObject* parent, eng::Vec3 scale, eng::Vec2 velocity, Callback<NewBall*> cb);
  void MoveToLauncherLine();
  void ShowMarker(bool on);
  eng::TweenHandle fallTween_;
  eng::TweenHandle rotateTween_;
  bool showsDoubleLife_ = false;
};

}  // namespace game
