/*
 * Links a scene's colliders and bodies to its physics world. Each registered object stores its own
 * slot number, so leaving needs no search. On a fixed step their state is pushed into the world,
 * the world steps, the bodies read their results back, and the contacts are then told to the
 * components of the objects that met. A ball in a contact may belong to a scene object or to the
 * ball system, and the user data of side A decides which route the event takes. Casts query the
 * same world and come back as colliders.
 */
#include "engine/physics2d/ScenePhysics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace eng {

ScenePhysics::ScenePhysics(Scene& scene) : scene_(scene) { scene_.AddFixedStepSystem(this); }
ScenePhysics::~ScenePhysics() { scene_.RemoveFixedStepSystem(this); }

ScenePhysics& ScenePhysics::Of(Scene& scene) { return scene.physics(); }

namespace {
// With fewer gaps than this the list is left as it is. Of 100 colliders, the 64th removal leaves
// 64 gaps against 36 live ones and closes them.
constexpr size_t kMinGapsToClose = 64;
}

void ScenePhysics::Register(Collider2D* c) {
  if (!c || c->registrySlot_ >= 0) return;
  c->registrySlot_ = static_cast<int32_t>(colliders_.size());
  colliders_.push_back(c);
  ++liveColliders_;
}

void ScenePhysics::Unregister(Collider2D* c) {
  if (!c || c->registrySlot_ < 0) return;
  // The slot is emptied, not erased: the other colliders hold indices into this list, and erasing
  // would put the later ones off by one.
  colliders_[static_cast<size_t>(c->registrySlot_)] = nullptr;
  c->registrySlot_ = -1;
  --liveColliders_;
  const size_t gaps = colliders_.size() - liveColliders_;
  if (gaps >= kMinGapsToClose && gaps > liveColliders_) CloseColliderGaps();
}

void ScenePhysics::CloseColliderGaps() {
  size_t to = 0;
  for (Collider2D* c : colliders_) {
    if (!c) continue;
    // Compacts in place: the write position never passes the slot being read, so no unread pointer
    // is lost. The stored slot must follow the move, or a later Unregister would clear another
    // collider's entry.
    c->registrySlot_ = static_cast<int32_t>(to);
    colliders_[to++] = c;
  }
  colliders_.resize(to);
}

void ScenePhysics::Register(Rigidbody2D* b) {
  if (!b || b->registrySlot_ >= 0) return;
  b->registrySlot_ = static_cast<int32_t>(bodies_.size());
  bodies_.push_back(b);
}

void ScenePhysics::Unregister(Rigidbody2D* b) {
  if (!b || b->registrySlot_ < 0) return;
  const auto slot = static_cast<size_t>(b->registrySlot_);
  // The last body takes the freed slot. When b is itself the last, these lines write to b, so its
  // own slot may be set to -1 only after them.
  bodies_[slot] = bodies_.back();
  bodies_[slot]->registrySlot_ = static_cast<int32_t>(slot);
  bodies_.pop_back();
  b->registrySlot_ = -1;
}

void ScenePhysics::Step(float dt) {
  // Colliders and bodies go into the world before it steps, and bodies are read back before the
  // contacts are told, so handlers see the bodies as the step left them.
  for (Collider2D* c : colliders_)
    if (c) c->Sync();
  for (Rigidbody2D* b : bodies_) b->SyncToWorld();
  if (ballSystem_) ballSystem_->BeforeWorldStep();
  world_.Step(dt);
  for (Rigidbody2D* b : bodies_) b->SyncFromWorld();
  if (ballSystem_) ballSystem_->AfterWorldStep();
  // Handlers may change the world and the scene: work on a copy of the events.
  dispatching_.assign(world_.Events().begin(), world_.Events().end());
  for (const ContactEvent& e : dispatching_) Dispatch(e);
}

namespace {
Collider2D* ColliderOf(uint64_t userData) { return ColliderOfUserData(userData); }

// A ball event names the body; its collider is the circle of the same object.
Collider2D* SideA(const ContactEvent& e) {
  if (!e.ball.IsNull()) {
    Rigidbody2D* body = BodyOfUserData(e.userDataA);
    // A body without a circle gives null, and Dispatch then drops the event.
    return body ? body->circle() : nullptr;
  }
  return ColliderOf(e.userDataA);
}

// Indexed: a handler may add components to the object while it is being told.
template <class F>
void TellComponents(GameObject* self, F&& tell) {
  const auto& comps = self->components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (TakesPartInPhysics(*comps[i])) tell(*comps[i]);
}

void TellCollision(GameObject* self, GameObject* other, Collider2D* otherCollider, int otherLayer,
                   const ContactEvent& e) {
  Collision2D c{other, otherCollider, otherLayer, e.point, e.normal};
  TellComponents(self, [&](Component& comp) { comp.OnCollisionEnter2D(c); });
}

void TellTrigger(GameObject* self, Collider2D* other) {
  TellComponents(self, [&](Component& comp) { comp.OnTriggerEnter2D(other); });
}
}  // namespace

void ScenePhysics::Dispatch(const ContactEvent& e) {
  // Sorted out first, because a system ball has no body or collider that SideA could find.
  if (uint32_t key = 0; SystemBallOfUserData(e.userDataA, &key)) return DispatchSystemBall(e, key);
  Collider2D* b = ColliderOf(e.userDataB);
  Collider2D* a = SideA(e);
  // Handles, because a handler may destroy either object: the second side is told only if both
  // still exist.
  Handle<GameObject> ga = a ? a->gameObject() : nullptr;
  Handle<GameObject> gb = b ? b->gameObject() : nullptr;
  if (!ga || !gb) return;
  if (e.kind == ContactKind::Collision) {
    TellCollision(ga.Get(), gb.Get(), b, e.layerB, e);
    if (ga && gb) TellCollision(gb.Get(), ga.Get(), a, e.layerA, e);
  } else {
    // The collider needs a handle of its own, since the first handler may remove it while its
    // object stays.
    Handle<Collider2D> hb = b;
    TellTrigger(gb.Get(), a);
    if (ga && hb) TellTrigger(ga.Get(), hb.Get());
  }
}

// The same order as for a ball object: a collision tells the ball's side first, a trigger the
// trigger's object (a system ball has no side of its own to tell of a trigger).
void ScenePhysics::DispatchSystemBall(const ContactEvent& e, uint32_t key) {
  Collider2D* b = ColliderOf(e.userDataB);
  Handle<GameObject> gb = b ? b->gameObject() : nullptr;
  if (!gb || !ballSystem_ || !ballSystem_->HasBall(key)) return;
  const SystemBall2D ball{e.ball, key, e.layerA};
  if (e.kind == ContactKind::Collision) {
    ballSystem_->OnBallCollision(key, Collision2D{gb.Get(), b, e.layerB, e.point, e.normal});
    // The ball system was told first and may have destroyed the object meanwhile.
    if (!gb) return;
    Collision2D c{nullptr, nullptr, e.layerA, e.point, e.normal, ball};
    TellComponents(gb.Get(), [&](Component& comp) { comp.OnCollisionEnter2D(c); });
  } else {
    TellComponents(gb.Get(), [&](Component& comp) { comp.OnBallTriggerEnter2D(ball); });
  }
}

std::optional<RaycastHit2D> ScenePhysics::ToHit(const std::optional<CastHit>& hit) const {
  if (!hit) return std::nullopt;
  Collider2D* c = ColliderOf(hit->userData);
  // A hit whose user data leads to no collider counts as no hit; the cast is not continued past
  // it.
  if (!c) return std::nullopt;
  return RaycastHit2D{c, c->gameObject(), hit->point, hit->normal, hit->centre, hit->distance};
}

std::optional<RaycastHit2D> ScenePhysics::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                  uint32_t layerMask) const {
  return ToHit(world_.RayCast(origin, direction, distance, layerMask));
}

std::optional<RaycastHit2D> ScenePhysics::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                     uint32_t layerMask) const {
  return ToHit(world_.CircleCast(origin, radius, direction, distance, layerMask));
}

}  // namespace eng
