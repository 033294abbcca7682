#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

/// The moving body of a ball: a circle (the CircleCollider2D of the same object, scaled with
/// the object) that flies in straight lines and bounces exactly elastically. No gravity, no
/// drag: the only velocity changes are bounces and what game code sets.
namespace eng {

class CircleCollider2D;

class Rigidbody2D : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  [[nodiscard]] Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Degrees per second.
  [[nodiscard]] float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  [[nodiscard]] BallId id() const { return id_; }
  /// The circle of the same object that gives the ball its shape (null when it has none).
  [[nodiscard]] CircleCollider2D* circle() const;

  /// Internal: before a step, pushes a moved transform, a changed radius or layer into the world.
  void SyncToWorld();
  /// Internal: after a step, writes the ball's position and angle to the transform.
  void SyncFromWorld();

 private:
  friend class ScenePhysics;
  [[nodiscard]] float WorldRadius() const;
  BallId id_;
  int32_t registrySlot_ = -1;  // its place among the scene physics' moving bodies, or -1
  Handle<CircleCollider2D> circle_;  // the ball's shape, found when the body is made
  Vec2 lastWritten_{};
  float lastAngle_ = 0;
  float lastRadius_ = 0;
  int lastLayer_ = 0;
  bool placed_ = false;
};

}  // namespace eng
