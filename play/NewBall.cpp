#include "play/NewBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "play/FieldLinks.h"
#include "play/LayerManager.h"
#include "play/PlayField.h"
#include "engine/physics2d/Collider2D.h"

namespace game {
namespace {
constexpr float kRecoverRotationSeconds = 0.3f;
}  // namespace

NewBall* NewBall::Creat() { return eng::Prefabs::Instantiate<NewBall>("Prefabs/NewBall"); }

eng::Vec2 NewBall::velocity() const { return mRigibody ? mRigibody->velocity() : eng::Vec2{}; }

void NewBall::ShowMarker(bool on) { showsDoubleLife_ = on; }

void NewBall::Prepare(eng::GameObject* parent, eng::Vec3 scale, eng::Vec2 velocity, Callback<NewBall*> cb) {
  fallTween_.Kill();
  rotateTween_.Kill();
  gameObject()->SetParent(parent);
  transform().SetLocalScale(scale);
  transform().SetLocalPosition(eng::Vec3{0, 0, 0});
  transform().SetLocalRotation(0);
  isDoubleLife = isFaker = isRecycled = isFallingDown = false;
  mRank = 1;
  mVelocity = velocity;
  mDeadCallback = std::move(cb);
  ShowMarker(false);
  gameObject()->SetLayer(LayerManager::Instance()->LayerBall);
  if (mRigibody) {
    mRigibody->SetVelocity({});
    mRigibody->SetAngularVelocity(0);
  }
}

void NewBall::InitForNormal(eng::GameObject* parent, eng::Vec3 scale, eng::Vec2 velocity, Callback<NewBall*> cb) {
  Prepare(parent, scale, velocity, std::move(cb));
}

void NewBall::InitForFaker(eng::GameObject* parent, eng::Vec3, eng::Vec2 velocity, Callback<NewBall*> cb) {
  Prepare(parent, eng::Vec3{kFakerScale, kFakerScale, kFakerScale}, velocity, std::move(cb));
  isDoubleLife = true;
  isFaker = true;
}

void NewBall::Shoot() {
  gameObject()->SetActive(true);
  if (!mRigibody) return;
  mRigibody->SetVelocity(mVelocity);
  mRigibody->SetAngularVelocity(kSpinDegreesPerSecond);
}

void NewBall::Freeze() {
  if (!mRigibody) return;
  mVelocity = mRigibody->velocity();
  mRigibody->SetVelocity({});
  mRigibody->SetAngularVelocity(0);
}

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

void NewBall::MoveToLauncherLine() {
  eng::Transform* launcher = transform().parent();
  if (!launcher) return;
  eng::Vec3 p = transform().position();
  transform().SetPosition(eng::Vec3{p.x, launcher->position().y, p.z});
}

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
  rotateTween_ = eng::tween::Rotate(gameObject(), 0, kRecoverRotationSeconds);
  if (mDeadCallback) mDeadCallback(this);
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

void NewBall::FallDown() {
  if (isRecycled || isFallingDown) return;
  isFallingDown = true;
  gameObject()->SetLayer(LayerManager::Instance()->LayerFallingBall);
  mRank = 1;
  if (mRigibody) mRigibody->SetVelocity({});
  eng::Transform* launcher = transform().parent();
  float lineY = launcher ? launcher->position().y : transform().position().y;
  eng::Handle<NewBall> self = this;
  fallTween_ = eng::tween::MoveY(gameObject(), lineY, kFallSeconds, eng::kDefaultEase, [self] {
    if (self) self->CheckDead();
  });
}

void NewBall::OnDisable() {
  // Also the shooter's gathering slide: a pooled ball must not be moved by a stale tween.
  scene().tweens().KillTweensOf(gameObject());
}

}  // namespace game
