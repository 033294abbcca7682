#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

/// Plain value types of the physics layer: handles, definitions, events and query results.
/// Lengths are in world units, times in seconds, angles in degrees.
namespace eng {

/// Number of collision layers; a layer is an index 0..31 and a layer mask has one bit per layer.
inline constexpr int kPhysicsLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xffffffffu;

/// Handle of a collider: index of its slot plus the slot's generation (0 = never valid).
struct ColliderId {
  uint32_t index = 0;
  uint32_t generation = 0;
  [[nodiscard]] constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const ColliderId&) const = default;
};

/// Handle of a ball: index of its slot plus the slot's generation (0 = never valid).
struct BallId {
  uint32_t index = 0;
  uint32_t generation = 0;
  [[nodiscard]] constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const BallId&) const = default;
};

/// Where a collider stands: world position, rotation in degrees (counter-clockwise) and a
/// scale applied to the shape in its local axes before rotating.
struct PhysicsTransform {
  Vec2 position;
  float rotationDegrees = 0;
  Vec2 scale{1, 1};
  constexpr bool operator==(const PhysicsTransform&) const = default;
};

enum class ColliderShape : uint8_t { Box, Circle, Polygon, Edge };

/// Everything needed to create a collider; defaults make a solid 1x1 box on layer 0.
/// Shape values are local to the collider's transform (scaled, rotated, then moved by it).
struct ColliderDef {
  ColliderShape shape = ColliderShape::Box;
  Vec2 halfExtents{0.5f, 0.5f};  ///< Box: half width and half height.
  float boxAngleDegrees = 0;     ///< Box: rotation of the box inside the collider.
  float radius = 0.5f;           ///< Circle: radius; scaled by the larger of |scale.x|, |scale.y|.
  Vec2 offset;                   ///< Box and circle: centre relative to the transform's origin.
  std::vector<Vec2> vertices;    ///< Polygon: 3..8 points, any order (their convex hull is used).
  Vec2 edgeStart, edgeEnd{1, 0}; ///< Edge: the two end points; both sides are solid.
  PhysicsTransform transform;
  int layer = 0;                 ///< 0..31.
  bool isTrigger = false;        ///< Balls pass through; only trigger-begin events are reported.
  bool enabled = true;
  uint64_t userData = 0;         ///< Returned in events and query hits; the physics never reads it.
};

/// Everything needed to create a ball (a moving circle; the only dynamic body).
struct BallDef {
  float radius = 0.12f;
  Vec2 position;
  Vec2 velocity;                 ///< Units per second; its length is the speed the ball keeps.
  float angularVelocity = 0;     ///< Degrees per second, integrated into the ball's angle.
  float angleDegrees = 0;
  int layer = 0;
  bool enabled = true;
  uint64_t userData = 0;
};

enum class ContactKind : uint8_t {
  Collision,  ///< A ball bounced off a solid collider (one event per impact).
  Trigger,    ///< A ball or a collider began to overlap a trigger.
};

/// A contact that began during the last step. Side B is always a collider (the one hit or the
/// trigger entered); side A is the ball, or for collider-vs-trigger events the other collider.
/// When both colliders are triggers, B is the one with the higher slot index; the receiver
/// should tell both sides.
struct ContactEvent {
  ContactKind kind = ContactKind::Collision;
  BallId ball;             ///< Side A when it is a ball; null for collider-vs-trigger events.
  ColliderId colliderA;    ///< Side A when it is a collider; null for ball events.
  ColliderId colliderB;
  uint64_t userDataA = 0, userDataB = 0;
  int layerA = 0, layerB = 0;
  Vec2 point;              ///< World contact point (trigger events between colliders: centre of the AABB overlap).
  Vec2 normal;             ///< Unit normal pointing from B towards A (zero for collider-vs-trigger events).
  Vec2 ballVelocity;       ///< Collision: the ball's velocity right after the bounce. Trigger: its velocity then.
};

/// Closest hit of a ray or circle cast.
struct CastHit {
  ColliderId collider;
  uint64_t userData = 0;
  int layer = 0;
  Vec2 point;              ///< Point on the collider's surface.
  Vec2 normal;             ///< Surface normal at the hit, facing the caster.
  Vec2 centre;             ///< Circle cast: the circle's centre at the hit (ray cast: equal to point).
  float distance = 0;      ///< Distance travelled along the direction until the hit.
  float fraction = 0;      ///< distance / maxDistance.
  bool isTrigger = false;
};

}  // namespace eng
