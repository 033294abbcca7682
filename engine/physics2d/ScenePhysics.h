#pragma once
#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

/// The physics of a scene: the world, the scene's colliders and balls kept in step with their
/// objects, and contacts handed to the components of both objects after every step.
namespace eng {

class Collider2D;
class Rigidbody2D;
struct Collision2D;

/// A system keeping balls that have no scene object of their own (their world user data is of the
/// system-ball kind): it is called around every world step and hears its balls' own side of their
/// collisions; the objects they meet hear them as a `SystemBall2D`.
class BallSystemHooks {
 public:
  virtual ~BallSystemHooks() = default;
  /// After the scene's colliders and bodies were pushed into the world, before it steps.
  virtual void BeforeWorldStep() {}
  /// Right after the step, before its contacts are handed out.
  virtual void AfterWorldStep() {}
  /// Whether the ball of `key` still exists: contacts of a gone ball are dropped.
  [[nodiscard]] virtual bool HasBall(uint32_t key) const = 0;
  /// The ball's own side of a collision with a scene collider (told before the collider's object).
  virtual void OnBallCollision(uint32_t key, const Collision2D& collision) = 0;
};

/// A hit of a ray or circle cast against the scene's colliders.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vec2 point{};
  Vec2 normal{};
  Vec2 centre{};  // circle casts: where the circle's centre is at the hit
  float distance = 0;
};

class ScenePhysics final : public FixedStepSystem {
 public:
  explicit ScenePhysics(Scene& scene);
  ~ScenePhysics() override;

  /// The physics of the current scene (made on first use).
  [[nodiscard]] static ScenePhysics& Of(Scene& scene);
  [[nodiscard]] static ScenePhysics& Current() { return Of(Scene::Current()); }

  [[nodiscard]] PhysicsWorld& world() { return world_; }
  void SetLayerCollision(int a, int b, bool collide) { world_.SetLayerCollision(a, b, collide); }

  void Step(float dt) override;

  [[nodiscard]] std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                                    uint32_t layerMask = kAllLayers) const;
  [[nodiscard]] std::optional<RaycastHit2D> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                       uint32_t layerMask = kAllLayers) const;

  /// Internal: registration of the scene's colliders and bodies.
  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  void Register(Rigidbody2D* b);
  void Unregister(Rigidbody2D* b);
  /// The scene's ball system (one at most; null to leave).
  void SetBallSystem(BallSystemHooks* system) { ballSystem_ = system; }
  [[nodiscard]] BallSystemHooks* ballSystem() const { return ballSystem_; }

 private:
  void Dispatch(const ContactEvent& e);
  void DispatchSystemBall(const ContactEvent& e, uint32_t key);
  [[nodiscard]] std::optional<RaycastHit2D> ToHit(const std::optional<CastHit>& hit) const;

  Scene& scene_;
  PhysicsWorld world_;
  void CloseColliderGaps();

  // In the order they were made (their pushes into the world keep that order); a collider that
  // goes leaves a gap, closed once the gaps outnumber the colliders.
  std::vector<Collider2D*> colliders_;
  size_t liveColliders_ = 0;
  // The bodies taking part now, in no order: each one's step is its own.
  std::vector<Rigidbody2D*> bodies_;
  BallSystemHooks* ballSystem_ = nullptr;
  std::vector<ContactEvent> dispatching_;  ///< The last step's events, kept to reuse their storage.
};

/// Layer mask with the given layers set.
[[nodiscard]] constexpr uint32_t LayerMask(std::initializer_list<int> layers) {
  uint32_t m = 0;
  for (int l : layers) m |= 1u << l;
  return m;
}

}  // namespace eng
