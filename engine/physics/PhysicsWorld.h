#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

/// The 2D physics of the play field: fixed colliders that their owners move by hand, and balls
/// that fly in straight lines and bounce off solid colliders exactly elastically.
///
/// Balls are swept circles: within a step each ball travels its full path, reflecting at every
/// exact time of impact, so it never passes through or ends inside a solid collider at any
/// speed, and it keeps the speed of its last SetBallVelocity. Balls do not touch each other:
/// the layer matrix filters ball-vs-collider and collider-vs-trigger pairs only.
/// A collider moved (or a ball placed) onto a ball pushes the ball out the shortest way at the
/// start of the next step. Events are collected during Step and read after it; change the
/// world from event handlers freely, the changes apply at the next step.
namespace eng {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Advances every enabled ball by `dt` seconds (the game uses 0.02) and refreshes trigger overlaps.
  void Step(float dt);
  /// Contacts that began during the last Step, in a fixed order; cleared when the next Step starts.
  [[nodiscard]] const std::vector<ContactEvent>& Events() const;

  /// Layer filter, symmetric; by default every layer meets every layer.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  [[nodiscard]] bool LayersCollide(int layerA, int layerB) const;

  /// Colliders: owned by the world until DestroyCollider; calls with a stale id are ignored.
  [[nodiscard]] ColliderId CreateCollider(const ColliderDef& def);
  void DestroyCollider(ColliderId id);
  [[nodiscard]] bool IsValid(ColliderId id) const;
  /// Places the collider; nothing is recomputed when the transform did not change.
  void SetColliderTransform(ColliderId id, const PhysicsTransform& transform);
  [[nodiscard]] PhysicsTransform GetColliderTransform(ColliderId id) const;
  void SetColliderEnabled(ColliderId id, bool enabled);
  [[nodiscard]] bool IsColliderEnabled(ColliderId id) const;
  void SetColliderLayer(ColliderId id, int layer);
  [[nodiscard]] int GetColliderLayer(ColliderId id) const;
  [[nodiscard]] uint64_t GetColliderUserData(ColliderId id) const;

  /// Balls: owned by the world until DestroyBall; calls with a stale id are ignored, getters give defaults.
  [[nodiscard]] BallId CreateBall(const BallDef& def);
  void DestroyBall(BallId id);
  [[nodiscard]] bool IsValid(BallId id) const;
  void SetBallPosition(BallId id, Vec2 position);
  [[nodiscard]] Vec2 GetBallPosition(BallId id) const;
  /// Units per second; the length given here is the speed the ball keeps through its bounces.
  void SetBallVelocity(BallId id, Vec2 velocity);
  [[nodiscard]] Vec2 GetBallVelocity(BallId id) const;
  /// Degrees per second, counter-clockwise.
  void SetBallAngularVelocity(BallId id, float degreesPerSecond);
  [[nodiscard]] float GetBallAngularVelocity(BallId id) const;
  /// Rotation in degrees, kept in [0, 360).
  void SetBallAngle(BallId id, float degrees);
  [[nodiscard]] float GetBallAngle(BallId id) const;
  void SetBallRadius(BallId id, float radius);
  [[nodiscard]] float GetBallRadius(BallId id) const;
  void SetBallLayer(BallId id, int layer);
  [[nodiscard]] int GetBallLayer(BallId id) const;
  /// A disabled ball stays where it is, touches nothing and forgets the triggers it was in.
  void SetBallEnabled(BallId id, bool enabled);
  [[nodiscard]] bool IsBallEnabled(BallId id) const;
  [[nodiscard]] uint64_t GetBallUserData(BallId id) const;

  /// Closest collider on layers of `layerMask` hit by the ray; triggers only when asked.
  /// A ray that starts inside a collider does not hit it.
  [[nodiscard]] std::optional<CastHit> RayCast(Vec2 origin, Vec2 direction, float maxDistance,
                                               uint32_t layerMask = kAllLayers, bool includeTriggers = false) const;
  /// Closest collider touched by a circle moving along the ray, measured as a ball would hit it.
  [[nodiscard]] std::optional<CastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                                  uint32_t layerMask = kAllLayers, bool includeTriggers = false) const;
  /// User data of every enabled collider overlapping the circle, in creation-slot order.
  [[nodiscard]] std::vector<uint64_t> OverlapCircle(Vec2 centre, float radius, uint32_t layerMask = kAllLayers,
                                                    bool includeTriggers = true) const;

  [[nodiscard]] int BallCount() const;
  [[nodiscard]] int ColliderCount() const;
  /// What the world keeps for one ball, in bytes (its slot in the world's arrays).
  [[nodiscard]] static size_t BallSlotBytes();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace eng
