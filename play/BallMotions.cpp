/*
 * Plays a ball's fall, turn and gathering slide as compact tweens that know the ball only by its
 * key, so a value or an end that comes later looks the ball up again. Play starts the tween and
 * files its id in a pooled entry that the ball refers to by number; Stop takes the id out of that
 * entry and kills the tween. Falls and turns report to this object. Gathering slides report to a
 * sink kept for their shooter, which passes values on here and ends to the shooter.
 */
#include "play/BallMotions.h"

#include <cassert>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SlotGrowth.h"
#include "engine/tween/Tween.h"
#include "play/BallSystem.h"
#include "play/NewBall.h"

namespace game {

/// A shooter's gathering slides: they move their balls as every motion does and tell the shooter
/// at their ends. Kept as long as the system: a slide that outlives its shooter still moves its
/// ball and then tells no one.
class BallMotions::Gathering final : public eng::TweenSink {
 public:
  Gathering(BallMotions& motions, BallGatherer& shooter) : motions_(motions), shooter_(&shooter) {}
  // Compared through the handle, so a sink whose shooter is gone matches no later shooter.
  [[nodiscard]] bool Serves(const BallGatherer& shooter) const { return shooter_.Get() == &shooter; }

  void OnTweenValue(const eng::TweenTag& tag, float value) override { motions_.OnTweenValue(tag, value); }
  void OnTweenDone(const eng::TweenTag& tag) override {
    BallGatherer* shooter = shooter_.Get();
    if (!shooter) return;
    // The tag carries what Gather packed: the target's key in detail[0], the order's serial in
    // detail[1].
    NewBall* ball = motions_.system_.Find(tag.key);
    NewBall* target = motions_.system_.Find(tag.detail[0]);
    if (ball && target) shooter->OnBallGathered(*ball, *target, tag.detail[1]);
  }

 private:
  BallMotions& motions_;
  eng::Handle<BallGatherer> shooter_;
};

BallMotions::BallMotions(BallSystem& system) : system_(system) {}

BallMotions::~BallMotions() {
  // Play sets tweens_, so while it is null no tween was given this object or a gathering as its
  // sink. Otherwise those tweens must go first, as they hold plain pointers to both.
  if (!tweens_) return;
  tweens_->KillTweensTo(this);
  for (const auto& gathering : gatherings_) tweens_->KillTweensTo(gathering.get());
}

uint32_t BallMotions::Play(NewBall& ball, Motion motion, float from, float to, float seconds,
                           eng::TweenSink& sink, const uint32_t (&detail)[2]) {
  tweens_ = &system_.scene().tweens();
  eng::CompactTweenDef def;
  def.owner = system_.gameObject();
  def.sink = &sink;
  def.tag.key = ball.key();
  def.tag.channel = static_cast<uint8_t>(motion);
  def.tag.detail[0] = detail[0];
  def.tag.detail[1] = detail[1];
  def.from = from;
  def.to = to;
  def.duration = seconds;
  def.ease = eng::kDefaultEase;
  const uint32_t id = tweens_->PlayCompact(def).id();
  // An earlier tween of the same motion is not ended here and its id is overwritten, so a caller
  // that wants it ended calls Stop first.
  Remember(ball, motion, id);
  return id;
}

void BallMotions::Remember(NewBall& ball, Motion motion, uint32_t id) {
  if (ball.motions_ == 0) {
    if (id == 0) return;
    if (firstFree_ != 0) {
      ball.motions_ = firstFree_;
      firstFree_ = started_[firstFree_ - 1].ids[0];
      // A reused entry still has the free list's link in ids[0], which would otherwise pass for
      // the id of a fall.
      started_[ball.motions_ - 1] = Started{};
    } else {
      eng::ReserveOneMoreSlot(started_);
      started_.emplace_back();
      ball.motions_ = static_cast<uint32_t>(started_.size());
    }
  }
  started_[ball.motions_ - 1].ids[static_cast<size_t>(motion)] = id;
  ReleaseIfUnused(ball);
}

void BallMotions::ReleaseIfUnused(NewBall& ball) {
  Started& entry = started_[ball.motions_ - 1];
  if (entry.ids[0] != 0 || entry.ids[1] != 0 || entry.ids[2] != 0) return;
  // The old head is stored before firstFree_ changes. With firstFree_ 2 and the ball holding entry
  // 5, entry 5 links to 2, firstFree_ becomes 5 and the ball holds 0.
  entry.ids[0] = firstFree_;
  firstFree_ = std::exchange(ball.motions_, 0);
}

void BallMotions::Stop(NewBall& ball, Motion motion) {
  if (ball.motions_ == 0) return;
  const uint32_t id = std::exchange(started_[ball.motions_ - 1].ids[static_cast<size_t>(motion)], 0);
  if (id != 0) system_.scene().tweens().Kill(id, false);
  ReleaseIfUnused(ball);
}

void BallMotions::StopAll(NewBall& ball) {
  Stop(ball, Motion::Fall);
  Stop(ball, Motion::Rotation);
  Stop(ball, Motion::Gather);
}

uint32_t BallMotions::Fall(NewBall& ball, float from, float to, float seconds) {
  return Play(ball, Motion::Fall, from, to, seconds, *this, {0, 0});
}

uint32_t BallMotions::Rotate(NewBall& ball, float from, float to, float seconds) {
  return Play(ball, Motion::Rotation, from, to, seconds, *this, {0, 0});
}

uint32_t BallMotions::Gather(NewBall& ball, float from, float to, float seconds, const GatherOrder& order) {
  assert(order.shooter && order.target && &order.target->system() == &system_);
  return Play(ball, Motion::Gather, from, to, seconds, GatheringOf(*order.shooter), {order.target->key(), order.serial});
}

BallMotions::Gathering& BallMotions::GatheringOf(BallGatherer& shooter) {
  for (const auto& gathering : gatherings_)
    if (gathering->Serves(shooter)) return *gathering;
  // Held by pointer because running tweens keep the sink's address, which must not change as the
  // vector grows.
  gatherings_.push_back(std::make_unique<Gathering>(*this, shooter));
  return *gatherings_.back();
}

void BallMotions::OnTweenValue(const eng::TweenTag& tag, float value) {
  NewBall* ball = system_.Find(tag.key);
  if (!ball) return;
  BallTransform place = ball->transform();
  switch (static_cast<Motion>(tag.channel)) {
    case Motion::Fall: {
      const eng::Vec3 p = place.position();
      // The other axes are read afresh for each value, so a fall and a gathering slide on one ball
      // do not undo each other.
      place.SetPosition(eng::Vec3{p.x, value, p.z});
      break;
    }
    case Motion::Rotation: place.SetLocalRotation(value); break;
    case Motion::Gather: {
      const eng::Vec3 p = place.position();
      place.SetPosition(eng::Vec3{value, p.y, p.z});
      break;
    }
  }
}

void BallMotions::OnTweenDone(const eng::TweenTag& tag) {
  if (static_cast<Motion>(tag.channel) != Motion::Fall) return;
  if (NewBall* ball = system_.Find(tag.key)) ball->CheckDead();
}

}  // namespace game
