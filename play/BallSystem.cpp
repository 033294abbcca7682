/*
 * Keeps balls as records over the physics world's ball slots and settles, ball by ball, whether
 * the record or the body holds the current placement. A storedStep_ equal to steps_ means that the
 * record's local values stand and are pushed before the next step; an older one means that the
 * body has moved since and the values are worked out from it. A ball takes part in the physics
 * while both it and its parent are active, and TakePart carries out the change when either one
 * switches. Awake must run before a ball is made, since it sets the world and the first parent.
 */
#include "play/BallSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SlotGrowth.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/services/Log.h"

namespace game {
namespace {
constexpr float kCircleColliderRadius = 0.5f;  // a circle collider's radius before the template sets it

std::optional<BallTemplate>& Template() {
  static std::optional<BallTemplate> ball;
  return ball;
}

// The systems between Awake and OnDestroy, which are the ones a scene lookup may return.
std::vector<BallSystem*>& Systems() {
  static std::vector<BallSystem*> systems;
  return systems;
}

// Every system whose balls exist (from its making to its end, as its records last).
std::vector<BallSystem*>& Living() {
  static std::vector<BallSystem*> living;
  return living;
}

uint32_t NextGeneration() {
  static uint32_t last = 0;
  // After 4294967295 the first increment wraps to 0 and the second gives 1.
  if (++last == 0) ++last;  // 0 is no ball's
  return last;
}
}  // namespace

/// Tells the system when a launcher's hierarchy is switched on or off: its balls join or leave
/// the physics with it, as objects under it would.
class LauncherWatch : public eng::Component {
 public:
  eng::Handle<BallSystem> system;
  void OnEnable() override {
    // SetParent fills the handle only after AddComponent returns. An OnEnable that runs during the
    // adding finds no system, and the parent's entry already has its active state.
    if (BallSystem* s = system.Get()) s->ParentActive(gameObject(), true);
  }
  void OnDisable() override {
    if (BallSystem* s = system.Get()) s->ParentActive(gameObject(), false);
  }
};

BallSystem* BallSystem::Find(eng::Scene& scene) {
  // A system about to be destroyed is still listed until its OnDestroy, so it is passed over and
  // Of can make a new one.
  for (BallSystem* s : Systems())
    if (&s->scene() == &scene && !s->IsDestroyRequested()) return s;
  return nullptr;
}

BallSystem& BallSystem::Of(eng::Scene& scene) {
  if (BallSystem* s = Find(scene)) return *s;
  return *scene.CreateObject("BallSystem")->AddComponent<BallSystem>();
}

BallSystem& BallSystem::On(eng::GameObject& host) {
  if (BallSystem* s = Find(host.scene())) return *s;
  return *host.AddComponent<BallSystem>();
}

BallSystem& BallSystem::Current() { return Of(eng::Scene::Current()); }

void BallSystem::RegisterTemplate(BallTemplate ball) { Template() = ball; }
void BallSystem::ClearTemplate() { Template().reset(); }

BallSystem::BallSystem() : generation_(NextGeneration()) { Living().push_back(this); }

BallSystem::~BallSystem() { std::erase(Living(), this); }

NewBall* BallSystem::BallOf(uint32_t generation, uint32_t key) {
  // Searches Living and not Systems, so a handle still finds its ball between OnDestroy and the
  // destructor.
  for (BallSystem* s : Living())
    if (s->generation_ == generation) return s->Find(key);
  return nullptr;
}

void BallSystem::Awake() {
  Systems().push_back(this);
  eng::ScenePhysics& physics = eng::ScenePhysics::Of(scene());
  world_ = &physics.world();
  physics.SetBallSystem(this);
  // Must be the first entry: SetParent turns a null parent into index 0, and ForEachActiveUnder
  // starts its search at 1.
  parents_.push_back({gameObject(), true, {}});  // [0]: the balls waiting where they were made
}

void BallSystem::OnDestroy() {
  std::erase(Systems(), this);
  eng::ScenePhysics& physics = eng::ScenePhysics::Of(scene());
  // Another system may have registered since, and its hook must stay.
  if (physics.ballSystem() == this) physics.SetBallSystem(nullptr);
  for (size_t key = 0; key < balls_.size(); ++key) physics.world().DestroyBall(balls_[key].id_);
  enabled_.clear();
}

NewBall* BallSystem::Make() {
  if (!Template()) {
    eng::Log::Error("Resource not found: Prefabs/NewBall");
    return nullptr;
  }
  const BallTemplate& look = *Template();
  // The key is the record's index, and it also goes into the body's user data, so a contact leads
  // straight back to the record.
  const auto key = static_cast<uint32_t>(balls_.size());
  NewBall& ball = balls_.emplace_back(key);
  // Made the way a ball object always was, so that the world keeps the same history: its circle
  // goes in as a collider (at the origin, the default radius) and out again when the body takes it.
  eng::ColliderDef circle;
  circle.shape = eng::ColliderShape::Circle;
  circle.radius = kCircleColliderRadius;
  circle.layer = look.layer;
  world_->DestroyCollider(world_->CreateCollider(circle));
  eng::BallDef def;
  def.radius = look.radius;
  def.layer = look.layer;
  def.userData = eng::PackSystemBallUserData(key);
  ball.id_ = world_->CreateBall(def);
  ball.layer_ = static_cast<int8_t>(world_->GetBallLayer(ball.id_));  // a layer out of range is the world's 0
  // Under the system's object: the placement it keeps there is the origin's, seen from it.
  const eng::Affine2 made = scene().root().transform().LocalToWorld() * eng::Affine2::TRS({0, 0}, 0, {1, 1});
  // Takes the parent's placement out again, so the ball starts at the scene root's origin wherever
  // the system's object stands. With the root at the origin and the system's object at (3, 0),
  // unturned and unscaled, local_ becomes (-3, 0).
  const eng::Affine2 local = PlacementOf(0).world.Inverse() * made;
  ball.local_ = local.Apply({0, 0});
  ball.localRotation_ = local.RotationDegrees();
  ball.scale_ = local.Scale();
  ball.writtenAngle_ = 0;
  eng::ReserveOneMoreSlot(parents_[0].order);
  parents_[0].order.push_back(key);
  ball.active_ = true;
  ball.storedStep_ = steps_;
  if (TakesPart(ball)) TakePart(ball, true);
  return &ball;
}

NewBall* BallSystem::Find(uint32_t key) { return key < balls_.size() ? &balls_[key] : nullptr; }

// ---- Placement -----------------------------------------------------------------------------

BallSystem::Placement BallSystem::PlacementOf(uint16_t parent) const {
  eng::GameObject* object = parents_[parent].object.Get();
  // A parent that is gone counts as a default placement. Its entry stays in parents_, because
  // balls refer to parents by index.
  if (!object) return {};
  return {object->transform().LocalToWorld(), object->transform().rotation()};
}

float BallSystem::WorldRadius(const NewBall& ball, float localRotation, const Placement& p) const {
  return RadiusAtScale((p.world * eng::Affine2::TRS({0, 0}, localRotation, ball.scale_)).Scale());
}

float BallSystem::CircleRadius() { return Template() ? Template()->radius : kCircleColliderRadius; }

float BallSystem::RadiusAtScale(eng::Vec2 scale) {
  // The sign is dropped so that a mirrored ball keeps a positive radius: a circle of 0.5 at scale
  // (2, -3) gives 1.5.
  return CircleRadius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

eng::Affine2 BallSystem::LocalToWorld(const NewBall& ball) const {
  const Placement p = PlacementOf(ball.parent_);
  return LocalToWorld(ball, p, p.world.Inverse());
}

eng::Affine2 BallSystem::LocalToWorld(const NewBall& ball, const Placement& p, const eng::Affine2& inverse) const {
  eng::Vec2 local = ball.local_;
  float rotation = ball.localRotation_;
  // Only a ball that is in the physics and has flown since its stamp is read from the body. A ball
  // outside it keeps its stored values whatever their stamp, as TakePart brought them up to date
  // when it left.
  if (ball.enabledSlot_ >= 0 && ball.storedStep_ != steps_) {
    local = inverse.Apply(world_->GetBallPosition(ball.id_));
    rotation = world_->GetBallAngle(ball.id_) - p.rotation;
  }
  return p.world * eng::Affine2::TRS(local, rotation, ball.scale_);
}

void BallSystem::Materialise(NewBall& ball) {
  if (ball.enabledSlot_ < 0 || ball.storedStep_ == steps_) return;
  // What the body wrote to the ball object's transform after each step.
  const Placement p = PlacementOf(ball.parent_);
  ball.local_ = p.world.Inverse().Apply(world_->GetBallPosition(ball.id_));
  // Worked out from local_ and not copied from the body, because the way through the inverse can
  // change the last bits. PushChanges does the same sum, so an unmoved ball compares equal and is
  // not teleported by a rounding difference.
  ball.written_ = p.world.Apply(ball.local_);
  ball.localRotation_ = world_->GetBallAngle(ball.id_) - p.rotation;
  ball.writtenAngle_ = ball.localRotation_ + p.rotation;
  ball.storedStep_ = steps_;
}

void BallSystem::Touch(NewBall& ball) {
  // Must come before the stamp, which would make Materialise return at once. A write of x alone
  // would then leave y as it was before the last flight, and the next push would send the ball
  // back there.
  Materialise(ball);
  ball.storedStep_ = steps_;
}

void BallSystem::PushChanges(NewBall& ball, const Placement& p) {
  eng::PhysicsWorld& world = *world_;
  // Whoever moved the ball since the last step teleports it; only what changed goes.
  const eng::Vec2 at = p.world.Apply(ball.local_);
  if (at != ball.written_) {
    world.SetBallPosition(ball.id_, at);
    ball.written_ = at;
  }
  const float angle = ball.localRotation_ + p.rotation;
  if (angle != ball.writtenAngle_) {
    world.SetBallAngle(ball.id_, angle);
    ball.writtenAngle_ = angle;
  }
  PushRadius(ball, WorldRadius(ball, ball.localRotation_, p));
  if (ball.layer_ != world.GetBallLayer(ball.id_)) world.SetBallLayer(ball.id_, ball.layer_);
}

void BallSystem::PushRadius(const NewBall& ball, float radius) {
  // The world keeps a positive radius exactly as given and refuses any other (it would refuse it
  // again before every step).
  if (radius != world_->GetBallRadius(ball.id_) && radius > 0) world_->SetBallRadius(ball.id_, radius);
}

void BallSystem::BeforeWorldStep() {
  std::vector<Placement>& placements = placements_;
  placements.resize(parents_.size());
  // Each parent's placement is read once here and shared by all its balls in the loop below.
  for (size_t i = 0; i < parents_.size(); ++i) placements[i] = PlacementOf(static_cast<uint16_t>(i));
  eng::PhysicsWorld& world = *world_;
  for (uint32_t key : enabled_) {
    NewBall& ball = balls_[key];
    const Placement& p = placements[ball.parent_];
    // AfterWorldStep raises steps_, so a ball whose stamp still matches was written to, or joined
    // the physics, since the last step.
    if (ball.storedStep_ == steps_) {
      PushChanges(ball, p);
      continue;
    }
    // A ball that only flew since the last step: its turned placement may round its radius anew.
    PushRadius(ball, WorldRadius(ball, world.GetBallAngle(ball.id_) - p.rotation, p));
  }
}

void BallSystem::OnBallCollision(uint32_t key, const eng::Collision2D& collision) {
  NewBall& ball = balls_[key];
  // A ball may have left the physics by the time its contact is reported, for example through the
  // callback of an earlier contact.
  if (!TakesPart(ball)) return;
  ball.OnCollisionEnter2D(collision);
  if (onBallCollision) onBallCollision(ball, collision);
}

// ---- Use, parents and the physics ------------------------------------------------------------

void BallSystem::TakePart(NewBall& ball, bool on) {
  if (on == (ball.enabledSlot_ >= 0)) return;
  if (on) {
    world_->SetBallEnabled(ball.id_, true);
    ball.enabledSlot_ = static_cast<int32_t>(enabled_.size());
    eng::ReserveOneMoreSlot(enabled_);
    enabled_.push_back(ball.key_);
    // The placement may have changed while the ball was out, so it goes into the world now and not
    // only before the next step.
    PushChanges(ball, PlacementOf(ball.parent_));
  } else {
    // Has to run while enabledSlot_ is still set, since Materialise skips a ball without a slot
    // and the place it flew to would be lost.
    Materialise(ball);
    world_->SetBallEnabled(ball.id_, false);
    const auto slot = static_cast<size_t>(ball.enabledSlot_);
    // The last key fills the gap, so leaving costs the same for any slot. With enabled_ {4, 7, 9},
    // removing ball 4 gives {9, 7} and ball 9 gets slot 0. If the ball is itself the last, it is
    // given its own slot again, which is why -1 is written at the end.
    enabled_[slot] = enabled_.back();
    balls_[enabled_[slot]].enabledSlot_ = static_cast<int32_t>(slot);
    enabled_.pop_back();
    ball.enabledSlot_ = -1;
  }
  ball.storedStep_ = steps_;
}

void BallSystem::SetActive(NewBall& ball, bool active) {
  if (ball.active_ == active) return;
  const bool was = TakesPart(ball);
  ball.active_ = active;
  const bool now = TakesPart(ball);
  // Under an inactive parent only the flag changes: the ball was out of the physics already, so
  // OnDisable is not called a second time.
  if (was == now) return;
  TakePart(ball, now);
  if (!now) ball.OnDisable();
}

void BallSystem::SetParent(NewBall& ball, eng::GameObject* parent) {
  uint16_t index = 0;
  if (parent) {
    auto at = std::find_if(parents_.begin(), parents_.end(), [&](const Parent& p) { return p.object.Get() == parent; });
    if (at == parents_.end()) {
      parents_.push_back({parent, parent->activeInHierarchy(), {}});
      parent->AddComponent<LauncherWatch>()->system = this;
      // The push_back may have moved the entries, so the old iterator cannot be used.
      at = parents_.end() - 1;
    }
    index = static_cast<uint16_t>(at - parents_.begin());
  }
  if (index == ball.parent_) return;
  const bool was = TakesPart(ball);
  // Fixes the local values as seen from the old parent. They are then kept as they are, so the
  // ball's place in the world changes with its parent: local (1, 0) goes from world (1, 0) under a
  // parent at the origin to (6, 0) under one at (5, 0), both unturned and unscaled. If the ball
  // stays in the physics, the stamp set here makes the next BeforeWorldStep push the new place.
  Touch(ball);
  std::erase(parents_[ball.parent_].order, ball.key_);
  ball.parent_ = index;
  eng::ReserveOneMoreSlot(parents_[index].order);
  parents_[index].order.push_back(ball.key_);
  const bool now = TakesPart(ball);
  if (was == now) return;
  TakePart(ball, now);
  if (!now) ball.OnDisable();
}

// ---- Landing callbacks ---------------------------------------------------------------------

void BallSystem::SetLanding(NewBall& ball, SharedCallback<NewBall*> landing) {
  ball.landing_ = landings_.Replace(ball.key_, ball.landing_, std::move(landing));
}

SharedCallback<NewBall*> BallSystem::LandingOf(const NewBall& ball) const {
  return landings_.Of(ball.key_, ball.landing_);
}

void BallSystem::ParentActive(const eng::GameObject* parent, bool active) {
  for (Parent& entry : parents_) {
    if (entry.object.Get() != parent || entry.active == active) continue;
    for (uint32_t key : entry.order) {
      NewBall& ball = balls_[key];
      if (!ball.active_) continue;
      if (!active) {
        TakePart(ball, false);
        ball.OnDisable();
      }
    }
    // On switching off, the flag changes only after the loop, so balls not yet reached still count
    // as taking part while the others run OnDisable. On switching on, it changes before the balls
    // join.
    entry.active = active;
    if (active)
      for (uint32_t key : entry.order)
        if (balls_[key].active_) TakePart(balls_[key], true);
  }
}

}  // namespace game
