#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

/// Colliders of scene objects. Their shape is in the object's local units; they follow the
/// object's world transform (a tween that slides the field moves its bricks' colliders) and
/// its layer. On an object with a Rigidbody2D the circle collider is the ball's body instead.
namespace eng {

class GameObject;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  bool isTrigger = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  [[nodiscard]] ColliderId id() const { return id_; }
  /// Internal: pushes the object's transform, layer and enabled state into the world when
  /// one of them changed since the last push.
  void Sync();
  /// The world definition of this collider's shape (position and layer filled in by Sync).
  [[nodiscard]] virtual ColliderDef Shape() const = 0;
  /// Rebuilds the world collider after a shape change (size, radius, points).
  void Rebuild();
  /// Internal: a body took this circle as its own; the fixed collider goes.
  void ReleaseToBody();

 protected:
  [[nodiscard]] bool OwnedByBody() const;
  /// The world definition at the object's placement, layer and state.
  [[nodiscard]] ColliderDef WorldDef() const;

 private:
  /// Makes the world collider from WorldDef and remembers what it was made with.
  void CreateInWorld();

  friend class ScenePhysics;
  ColliderId id_;
  int32_t registrySlot_ = -1;  // its place in the scene physics' list, for removal in constant time
  // What the world holds, so that an unmoved collider costs a comparison a step.
  Affine2 pushedWorld_{};
  int pushedLayer_ = 0;
  bool pushedOn_ = false;
};

/// A box of `size` local units centred at `offset`.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  Vec2 offset{};
  [[nodiscard]] ColliderDef Shape() const override;
};

/// A circle of `radius` local units centred at `offset`.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  Vec2 offset{};
  [[nodiscard]] ColliderDef Shape() const override;
};

/// A convex polygon of 3 to 8 local points.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;
  [[nodiscard]] ColliderDef Shape() const override;
};

/// A segment between two local points, solid on both sides.
class EdgeCollider2D : public Collider2D {
 public:
  Vec2 start{}, end{1, 0};
  [[nodiscard]] ColliderDef Shape() const override;
};

/// A ball kept by a ball system (it has no object of its own) as the other side of a contact:
/// its world ball, the system's key for it and its layer at the contact.
struct SystemBall2D {
  BallId id;
  uint32_t key = 0;
  int layer = 0;
  [[nodiscard]] bool IsSet() const { return !id.IsNull(); }
};

/// What a component learns of a collision: the other object and its collider, where and how.
/// When the other side is a system ball, `gameObject` and `collider` are null and `ball` is set.
struct Collision2D {
  GameObject* gameObject = nullptr;  // the other object
  Collider2D* collider = nullptr;    // the other collider
  int otherLayer = 0;
  Vec2 point{};
  Vec2 normal{};
  SystemBall2D ball{};
};

/// The physics user data of the scene's colliders and bodies: the component's handle with its
/// kind, so that a contact finds its components without a cast. Anything else reads as null.
[[nodiscard]] uint64_t PackUserData(const Collider2D* collider);
[[nodiscard]] uint64_t PackUserData(const Rigidbody2D* body);
[[nodiscard]] Collider2D* ColliderOfUserData(uint64_t data);
[[nodiscard]] Rigidbody2D* BodyOfUserData(uint64_t data);
/// The user data of a ball system's ball (a third kind), carrying the system's key for it.
[[nodiscard]] uint64_t PackSystemBallUserData(uint32_t key);
/// The key of a ball system's ball, or false when the data is of another kind.
[[nodiscard]] bool SystemBallOfUserData(uint64_t data, uint32_t* key);
/// Whether a component takes part in the physics: active, enabled and not being destroyed.
[[nodiscard]] bool TakesPartInPhysics(const Component& component);

}  // namespace eng
