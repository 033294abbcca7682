/*
 * Carries a ball through a volley: an Init method resets the record, Shoot gives it the stored
 * velocity, wall contacts correct its flight, and CheckDead either spends a life or stops it and
 * calls the landing callback. FallDown is the other way back, a timed drop to the launcher's line.
 * Placement goes through the BallSystem and velocities through its physics world, both reached
 * from the ball's own record. Setters call the system's Touch before they change a placement value
 * or the layer.
 */
#include "play/NewBall.h"

#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/services/Log.h"
#include "play/BallSystem.h"
#include "play/FieldLinks.h"
#include "play/LayerManager.h"
#include "play/PlayField.h"

namespace game {
namespace {
constexpr float kRecoverRotationSeconds = 0.3f;
}  // namespace


NewBall* NewBall::Creat() { return BallSystem::Current().Make(); }

NewBall* NewBall::Of(const eng::SystemBall2D& ball) {
  if (!ball.IsSet()) return nullptr;
  NewBall* found = BallSystem::Current().Find(ball.key);
  // The key only finds a record; the id must match too, so a contact naming another body than the
  // record's present one gives null.
  return found && found->id_ == ball.id ? found : nullptr;
}

eng::Vec2 NewBall::velocity() const { return mRigibody ? mRigibody->velocity() : eng::Vec2{}; }

void NewBall::SetActive(bool active) { system().SetActive(*this, active); }

void NewBall::SetLayer(int layer) {
  if (layer < 0 || layer >= eng::kPhysicsLayerCount) {
    // What the physics world would make of it, said once here instead of before every step.
    eng::Log::Error("NewBall: layer " + std::to_string(layer) + " is out of range 0..31, using 0");
    layer = 0;
  }
  // An unchanged layer returns before Touch, so setting it again costs nothing.
  if (layer == layer_) return;
  system().Touch(*this);
  layer_ = static_cast<int8_t>(layer);
}

eng::GameObject* NewBall::parent() const { return system().parents_[parent_].object.Get(); }

// Taken from the world scale, so the launcher's scale counts as well as the ball's own.
float NewBall::radius() const { return BallSystem::RadiusAtScale(system().LocalToWorld(*this).Scale()); }

// Stops leftover fall and rotation motions first, so they can't move the ball after its reset. The
// parent is set before the local position, which is relative to it: local zero puts the ball on
// its launcher. The velocity is only stored here; the body stays at rest until Shoot.
void NewBall::Prepare(eng::GameObject* parent, eng::Vec3 scale, eng::Vec2 velocity, SharedCallback<NewBall*> cb) {
  system().motions().Stop(*this, BallMotions::Motion::Fall);
  system().motions().Stop(*this, BallMotions::Motion::Rotation);
  system().SetParent(*this, parent);
  transform().SetLocalScale(scale);
  transform().SetLocalPosition(eng::Vec3{0, 0, 0});
  transform().SetLocalRotation(0);
  isDoubleLife = isFaker = isRecycled = isFallingDown = false;
  mRank = 1;
  mVelocity = velocity;
  system().SetLanding(*this, std::move(cb));
  ShowMarker(false);
  SetLayer(LayerManager::Instance()->LayerBall);
  if (mRigibody) {
    mRigibody->SetVelocity({});
    mRigibody->SetAngularVelocity(0);
  }
}

void NewBall::InitForNormal(eng::GameObject* parent, eng::Vec3 scale, eng::Vec2 velocity, SharedCallback<NewBall*> cb) {
  Prepare(parent, scale, velocity, std::move(cb));
}

void NewBall::InitForFaker(eng::GameObject* parent, eng::Vec3, eng::Vec2 velocity, SharedCallback<NewBall*> cb) {
  // The caller's scale is ignored: a faker is always 0.7. Its flags are set after Prepare, which
  // clears them.
  Prepare(parent, eng::Vec3{kFakerScale, kFakerScale, kFakerScale}, velocity, std::move(cb));
  isDoubleLife = true;
  isFaker = true;
}

void NewBall::Shoot() {
  SetActive(true);
  if (!mRigibody) return;
  mRigibody->SetVelocity(mVelocity);
  mRigibody->SetAngularVelocity(kSpinDegreesPerSecond);
}

void NewBall::Freeze() {
  if (!mRigibody) return;
  // Saved before the body is stopped, so a later Shoot resumes with the same velocity.
  mVelocity = mRigibody->velocity();
  mRigibody->SetVelocity({});
  mRigibody->SetAngularVelocity(0);
}

// Keeps a ball from bouncing between the side walls almost level: (3, 0.2) becomes (3, 0.5) and
// (3, -0.2) becomes (3, -0.5). A level (3, 0) is sent down, to (3, -0.5). A ball at rest stays at
// rest. The horizontal speed is kept, so the total speed may grow slightly.
eng::Vec2 NewBall::ApplyWallRule(eng::Vec2 v) {
  if (v.IsZero()) return v;
  if (v.y > 0 && v.y < kMinVerticalSpeed) return {v.x, kMinVerticalSpeed};
  if (v.y > -kMinVerticalSpeed && v.y <= 0) return {v.x, -kMinVerticalSpeed};
  return v;
}

void NewBall::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (collision.otherLayer != LayerManager::Instance()->LayerUI || !mRigibody) return;
  eng::Vec2 v = mRigibody->velocity();
  eng::Vec2 kept = ApplyWallRule(v);
  if (!(kept == v)) mRigibody->SetVelocity(kept);
}

// Changes only the height, so the ball stays at the x where it landed.
void NewBall::MoveToLauncherLine() {
  eng::Transform* launcher = transform().parent();
  if (!launcher) return;
  eng::Vec3 p = transform().position();
  transform().SetPosition(eng::Vec3{p.x, launcher->position().y, p.z});
}

// With an extra life mRank is 2: the first landing makes it 1, turns a downward velocity up and
// lets the ball fly on. The next makes it 0, stops the ball and reports the landing. Further calls
// return at once, so a landing is reported once per Prepare.
void NewBall::CheckDead() {
  if (mRank <= 0) return;
  mRank -= 1;
  if (mRank > 0) {
    if (mRigibody) {
      eng::Vec2 v = mRigibody->velocity();
      if (v.y < 0) mRigibody->SetVelocity({v.x, -v.y});
    }
    MoveToLauncherLine();
    ShowMarker(false);
    return;
  }
  if (mRigibody) mRigibody->SetVelocity({});
  MoveToLauncherLine();
  if (mRigibody) mRigibody->SetAngularVelocity(0);
  // Started before the callback, so if that leads to OnDisable, StopAll ends this rotation too.
  system().motions().Rotate(*this, transform().localRotation(), 0, kRecoverRotationSeconds);
  // A copy: the callback stays alive while it runs, whatever it does to this ball's.
  if (const SharedCallback<NewBall*> landing = system().LandingOf(*this)) landing(this);
}

void NewBall::DoubleLife() {
  isDoubleLife = true;
  mRank += 1;
  ShowMarker(true);
}

void NewBall::CreateFaker() {
  isFaker = true;
  transform().SetLocalScale(kFakerScale);
  if (PlayField* field = FieldOf(mType, "NewBall")) field->CreateFakerBall(this);
}

// Works once until the next Prepare. The new layer makes items and bricks ignore the ball, and
// mRank 1 drops any extra life, so the next CheckDead is final. The body's velocity is cleared
// because the Fall motion does the moving; without a launcher it ends at the height where it
// began.
void NewBall::FallDown() {
  if (isRecycled || isFallingDown) return;
  isFallingDown = true;
  SetLayer(LayerManager::Instance()->LayerFallingBall);
  mRank = 1;
  if (mRigibody) mRigibody->SetVelocity({});
  eng::Transform* launcher = transform().parent();
  float lineY = launcher ? launcher->position().y : transform().position().y;
  system().motions().Fall(*this, transform().position().y, lineY, kFallSeconds);
}

void NewBall::MoveX(float worldX, float seconds, const GatherOrder& done) {
  system().motions().Gather(*this, transform().position().x, worldX, seconds, done);
}

void NewBall::OnDisable() {
  // Also the shooter's gathering slide: a pooled ball must not be moved by a stale tween.
  system().motions().StopAll(*this);
}

// ---- Body and placement --------------------------------------------------------------------

// The body is the only member of the ball's first base: it sits at that base's address.
static_assert(std::is_standard_layout_v<BallBodyPart> && std::is_empty_v<BallBodyPart>);
// Valid only for a body inside a NewBall: the address is read as the base part, then cast down to
// the whole ball.
const NewBall& BallBody::ball() const {
  return static_cast<const NewBall&>(*reinterpret_cast<const BallBodyPart*>(this));
}

// False while the ball has no body id. The accessors below don't check this themselves, so
// NewBall's methods test mRigibody before using them.
BallBody::operator bool() const { return !ball().id_.IsNull(); }
eng::BallId BallBody::id() const { return ball().id_; }
eng::Vec2 BallBody::velocity() const { return ball().system().world().GetBallVelocity(ball().id_); }
void BallBody::SetVelocity(eng::Vec2 v) { ball().system().world().SetBallVelocity(ball().id_, v); }
float BallBody::angularVelocity() const { return ball().system().world().GetBallAngularVelocity(ball().id_); }
void BallBody::SetAngularVelocity(float d) { ball().system().world().SetBallAngularVelocity(ball().id_, d); }

eng::Vec3 BallTransform::position() const {
  return eng::Vec3{ball_.system().LocalToWorld(ball_).Apply({0, 0}), 0};
}

void BallTransform::SetPosition(eng::Vec3 world) {
  BallSystem& system = ball_.system();
  system.Touch(ball_);
  // Undoes the launcher's placement: with an unrotated, unscaled launcher at (2, -4), world (5,
  // -4) is stored as (3, 0).
  ball_.local_ = system.PlacementOf(ball_.parent_).world.Inverse().Apply(world.xy());
}

eng::Vec3 BallTransform::localPosition() const {
  ball_.system().Materialise(ball_);
  return eng::Vec3{ball_.local_, 0};
}

void BallTransform::SetLocalPosition(eng::Vec3 local) {
  ball_.system().Touch(ball_);
  ball_.local_ = local.xy();
}

// Only x and y are stored, so z repeats x: a scale set as (1, 2, 3) reads back as (1, 2, 1).
eng::Vec3 BallTransform::localScale() const { return eng::Vec3{ball_.scale_.x, ball_.scale_.y, ball_.scale_.x}; }

void BallTransform::SetLocalScale(eng::Vec3 scale) {
  ball_.system().Touch(ball_);
  ball_.scale_ = scale.xy();
}

eng::Vec2 BallTransform::lossyScale() const { return ball_.system().LocalToWorld(ball_).Scale(); }

float BallTransform::localRotation() const {
  ball_.system().Materialise(ball_);
  return ball_.localRotation_;
}

void BallTransform::SetLocalRotation(float degrees) {
  ball_.system().Touch(ball_);
  ball_.localRotation_ = degrees;
}

eng::Transform* BallTransform::parent() const {
  eng::GameObject* launcher = ball_.parent();
  return launcher ? &launcher->transform() : nullptr;
}

}  // namespace game
