#pragma once
#include <cstdint>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

/// Base of the game logic and engine parts attached to a scene object. One lifecycle:
/// Awake when created on an active object (or when its object first becomes active),
/// OnEnable/OnDisable as it becomes active or inactive, Start before its first Update,
/// Update every frame, LateUpdate after all Updates, FixedUpdate every physics step,
/// OnDestroy at its deferred destruction. Owned by its GameObject.
namespace eng {

class GameObject;
class Transform;
class Scene;
struct Collision2D;
struct SystemBall2D;
class Collider2D;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  [[nodiscard]] GameObject* gameObject() const { return owner_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] Scene& scene() const;
  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object active in the hierarchy.
  [[nodiscard]] bool isActiveAndEnabled() const;
  /// The number of this component's own class, given when it is attached (-1 before); see ComponentCast.
  [[nodiscard]] int typeIndex() const { return typeIndex_; }

  /// Starts a sequence owned by this component: it runs at once up to its first wait, stops
  /// when its handle is stopped, and dies when this object is deactivated or destroyed.
  CoroutineHandle StartCoroutine(Task task);
  void StopCoroutine(CoroutineHandle& handle);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults note that the type has nothing to do there, so the scene stops calling them.
  virtual void Update() { idleHooks_ |= kNoUpdate; }
  virtual void LateUpdate() { idleHooks_ |= kNoLateUpdate; }
  virtual void FixedUpdate() { idleHooks_ |= kNoFixedUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// A ball bounced off this object's collider, or this object's ball bounced off another.
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  /// Another collider began to overlap a trigger of this object, or this object's collider
  /// began to overlap another object's trigger.
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  /// A ball of a ball system (no object of its own) began to overlap a trigger of this object.
  virtual void OnBallTriggerEnter2D(const SystemBall2D& ball) {}

 private:
  friend class GameObject;
  friend class Scene;
  static constexpr uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
  /// Started, and its type has none of the per-frame and per-step calls: the scene's walks skip it.
  [[nodiscard]] bool Idle() const { return started_ && idleHooks_ == (kNoUpdate | kNoLateUpdate | kNoFixedUpdate); }

  GameObject* owner_ = nullptr;
  int typeIndex_ = -1;
  uint8_t idleHooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace eng
