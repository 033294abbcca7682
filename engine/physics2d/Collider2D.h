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

  ColliderId id_;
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

/// What a component learns of a collision: the other object and its collider, where and how.
struct Collision2D {
  GameObject* gameObject = nullptr;  // the other object
  Collider2D* collider = nullptr;    // the other collider
  int otherLayer = 0;
  Vec2 point{};
  Vec2 normal{};
};

/// Packs and unpacks a component's handle into the physics user data.
[[nodiscard]] uint64_t PackUserData(const Object* object);
[[nodiscard]] Object* UnpackUserData(uint64_t data);
/// Whether a component takes part in the physics: active, enabled and not being destroyed.
[[nodiscard]] bool TakesPartInPhysics(const Component& component);

}  // namespace eng
