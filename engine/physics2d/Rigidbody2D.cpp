#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ScenePhysics.h"

namespace eng {

// The ball stays round under uneven scale by taking the larger axis; the sign of a mirrored axis
// is dropped. Radius 0.5 at scale (2, -3) gives 1.5.
float Rigidbody2D::WorldRadius() const {
  const CircleCollider2D* circle = circle_.Get();
  float r = circle ? circle->radius : 0.5f;
  Vec2 s = transform().lossyScale();
  return r * std::max(std::fabs(s.x), std::fabs(s.y));
}

CircleCollider2D* Rigidbody2D::circle() const { return circle_.Get(); }

void Rigidbody2D::Awake() {
  circle_ = gameObject()->GetComponent<CircleCollider2D>();
  if (circle_) circle_->ReleaseToBody();
  BallDef def;
  def.radius = WorldRadius();
  def.position = transform().position().xy();
  def.angleDegrees = transform().rotation();
  def.layer = gameObject()->layer();
  def.enabled = isActiveAndEnabled();
  def.userData = PackUserData(this);
  ScenePhysics& physics = ScenePhysics::Of(scene());
  id_ = physics.world().CreateBall(def);
  lastWritten_ = def.position;
  lastAngle_ = def.angleDegrees;
  lastRadius_ = def.radius;
  lastLayer_ = def.layer;
  placed_ = true;
}

// Only bodies that take part are kept in step with the world: a disabled one stays as it was.
void Rigidbody2D::OnEnable() {
  if (!id_.IsNull()) ScenePhysics::Of(scene()).Register(this);
  SyncToWorld();
}

void Rigidbody2D::OnDisable() {
  SyncToWorld();
  ScenePhysics::Of(scene()).Unregister(this);
}

void Rigidbody2D::OnDestroy() {
  ScenePhysics& physics = ScenePhysics::Of(scene());
  physics.world().DestroyBall(id_);
  physics.Unregister(this);
  id_ = {};
}

Vec2 Rigidbody2D::velocity() const { return ScenePhysics::Of(scene()).world().GetBallVelocity(id_); }
void Rigidbody2D::SetVelocity(Vec2 v) { ScenePhysics::Of(scene()).world().SetBallVelocity(id_, v); }
float Rigidbody2D::angularVelocity() const { return ScenePhysics::Of(scene()).world().GetBallAngularVelocity(id_); }
void Rigidbody2D::SetAngularVelocity(float d) { ScenePhysics::Of(scene()).world().SetBallAngularVelocity(id_, d); }

void Rigidbody2D::SyncToWorld() {
  if (id_.IsNull()) return;
  PhysicsWorld& world = ScenePhysics::Of(scene()).world();
  bool on = TakesPartInPhysics(*this);
  world.SetBallEnabled(id_, on);
  // The last* values stay untouched while off, so changes made meanwhile are found and sent on
  // re-enabling.
  if (!on) return;
  // Whoever moved the object since the last step (a tween, game code) teleports the ball.
  // What the world holds is remembered, so a later move back to an older spot is seen too.
  Vec2 p = transform().position().xy();
  if (!placed_ || p != lastWritten_) {
    world.SetBallPosition(id_, p);
    lastWritten_ = p;
  }
  float a = transform().rotation();
  if (a != lastAngle_) {
    world.SetBallAngle(id_, a);
    lastAngle_ = a;
  }
  // A new radius or layer may overlap a brick: the world pushes the ball out, so only changes go.
  float r = WorldRadius();
  if (r != lastRadius_) {
    world.SetBallRadius(id_, r);
    lastRadius_ = r;
  }
  int layer = gameObject()->layer();
  if (layer != lastLayer_) {
    world.SetBallLayer(id_, layer);
    lastLayer_ = layer;
  }
  placed_ = true;
}

void Rigidbody2D::SyncFromWorld() {
  if (id_.IsNull() || !TakesPartInPhysics(*this)) return;
  PhysicsWorld& world = ScenePhysics::Of(scene()).world();
  transform().SetPosition(world.GetBallPosition(id_));
  transform().SetRotation(world.GetBallAngle(id_));
  // Read back from the transform, not the world: the comparison in SyncToWorld is exact, and a
  // rounding difference would count as a teleport.
  lastWritten_ = transform().position().xy();
  lastAngle_ = transform().rotation();
}

}  // namespace eng
