#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "base/Callback.h"
#include "base/ChunkedStore.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/ScenePhysics.h"
#include "play/BallLandings.h"
#include "play/BallMotions.h"
#include "play/NewBall.h"

/// Every ball of the scene in one place: the balls are records over the physics world's ball
/// slots (no scene object, transform, collider or body component per ball). Their contacts come
/// through the scene physics as system balls; their launchers draw them from here.
///
/// A ball keeps the placement an object under its launcher would have, computed the same way:
/// the local position, rotation and scale the game writes, and the world values last pushed into
/// the physics world. Between steps a flying ball's local values are not stored but worked out
/// from the world when asked (what the object's transform was given after each step), so a step
/// costs a ball only its radius check: a spinning ball's world radius is its circle's times the
/// scale of its turned placement, as it always was.
namespace game {

/// What every ball is made with ("Prefabs/NewBall"): its circle's radius in its own units, its layer.
struct BallTemplate {
  float radius = 0.5f;
  int layer = 0;
};

class BallSystem final : public eng::Component, public eng::BallSystemHooks {
 public:
  /// The scene's ball system, made (on a root object) on first use.
  [[nodiscard]] static BallSystem& Of(eng::Scene& scene);
  [[nodiscard]] static BallSystem& Current();
  /// The scene's ball system if it has one (nothing is made).
  [[nodiscard]] static BallSystem* Find(eng::Scene& scene);
  /// The scene's ball system, made on `host` when the scene has none yet.
  static BallSystem& On(eng::GameObject& host);
  /// The template balls are made from; until one is registered, no ball can be made.
  static void RegisterTemplate(BallTemplate ball);
  static void ClearTemplate();
  /// The radius of a ball's circle in its own units.
  [[nodiscard]] static float CircleRadius();
  /// A ball's world radius under a placement of world scale `scale`: its circle grows with the larger axis.
  [[nodiscard]] static float RadiusAtScale(eng::Vec2 scale);

  BallSystem();
  ~BallSystem() override;
  void Awake() override;
  void OnDestroy() override;

  /// A new ball, in use, at the scene's origin on the template's layer; null without a template.
  [[nodiscard]] NewBall* Make();
  [[nodiscard]] size_t Count() const { return balls_.size(); }
  [[nodiscard]] NewBall& At(size_t key) { return balls_[key]; }
  [[nodiscard]] NewBall* Find(uint32_t key);
  /// What the handles of this system's balls carry: given once in the run, gone with the system.
  [[nodiscard]] uint32_t Generation() const { return generation_; }
  /// The ball `key` of the living system of that generation, or null.
  [[nodiscard]] static NewBall* BallOf(uint32_t generation, uint32_t key);
  /// Every ball in use under `parent`, in the order they first came under it, with its world
  /// placement: `visit(ball, toWorld)`.
  template <class F>
  void ForEachActiveUnder(const eng::GameObject* parent, F&& visit);
  /// Called after a ball's own rule with each collision it makes (for tools and tests).
  std::function<void(NewBall&, const eng::Collision2D&)> onBallCollision;

  [[nodiscard]] eng::PhysicsWorld& world() const { return *world_; }
  /// The balls' falls, turns back to upright and gathering slides.
  [[nodiscard]] BallMotions& motions() { return motions_; }
  /// The world placement of a ball (its launcher's times its own), as an object of it would give.
  [[nodiscard]] eng::Affine2 LocalToWorld(const NewBall& ball) const;

  void BeforeWorldStep() override;
  void AfterWorldStep() override { ++steps_; }
  [[nodiscard]] bool HasBall(uint32_t key) const override { return key < balls_.size(); }
  void OnBallCollision(uint32_t key, const eng::Collision2D& collision) override;

 private:
  friend class NewBall;
  friend class BallTransform;
  friend class BallBody;
  friend class LauncherWatch;
  struct Parent {
    eng::Handle<eng::GameObject> object;
    bool active = true;
    std::vector<uint32_t> order;  // its balls in the order they came under it
  };
  struct Placement {  // a parent's placement, read once per step
    eng::Affine2 world;
    float rotation = 0;
  };

  [[nodiscard]] Placement PlacementOf(uint16_t parent) const;
  /// LocalToWorld with the parent's placement and its inverse worked out by the caller.
  [[nodiscard]] eng::Affine2 LocalToWorld(const NewBall& ball, const Placement& p, const eng::Affine2& inverse) const;
  [[nodiscard]] bool TakesPart(const NewBall& ball) const { return ball.active_ && parents_[ball.parent_].active; }
  /// Brings a ball's stored placement up to date with the world (after steps it flew through).
  void Materialise(NewBall& ball);
  /// A write to the ball's placement is coming: its values stand from now until the next step.
  void Touch(NewBall& ball);
  /// What an object's body did before each step: pushes what changed into the world.
  void PushChanges(NewBall& ball, const Placement& p);
  /// A new world radius for the ball goes into the world if it differs from what it holds.
  void PushRadius(const NewBall& ball, float radius);
  [[nodiscard]] float WorldRadius(const NewBall& ball, float localRotation, const Placement& p) const;
  void SetParent(NewBall& ball, eng::GameObject* parent);
  /// The ball's landing callback from now on (the balls of a volley share one entry).
  void SetLanding(NewBall& ball, SharedCallback<NewBall*> landing);
  [[nodiscard]] SharedCallback<NewBall*> LandingOf(const NewBall& ball) const;
  void SetActive(NewBall& ball, bool active);
  /// The ball joins or leaves the physics (as a body enabled or disabled): `on` says which.
  void TakePart(NewBall& ball, bool on);
  void ParentActive(const eng::GameObject* parent, bool active);

  eng::PhysicsWorld* world_ = nullptr;
  BallStore balls_{this};          // by key; every ball stays where it is as the store grows
  std::vector<uint32_t> enabled_;  // the balls taking part in the physics, in no order
  std::vector<Parent> parents_;    // [0]: the system's own object, where balls are made
  std::vector<Placement> placements_;  // the parents' placements of the step being made
  BallLandings landings_;
  uint32_t steps_ = 1;             // world steps so far (stamps a ball's stored placement)
  uint32_t generation_;
  BallMotions motions_{*this};
};

template <class F>
void BallSystem::ForEachActiveUnder(const eng::GameObject* parent, F&& visit) {
  for (size_t i = 1; i < parents_.size(); ++i) {
    if (parents_[i].object.Get() != parent) continue;
    const Placement p = PlacementOf(static_cast<uint16_t>(i));
    const eng::Affine2 inverse = p.world.Inverse();
    for (uint32_t key : parents_[i].order) {
      const NewBall& ball = balls_[key];
      if (ball.active_) visit(ball, LocalToWorld(ball, p, inverse));
    }
    return;
  }
}

}  // namespace game
