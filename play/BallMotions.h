#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenSink.h"

/// The balls' own short motions: a recalled ball's fall to the launcher line, a landed ball's
/// turn back to upright and its gathering slide. Each is a compact tween of the scene's tweens,
/// bound to the ball system's object (it dies with it, as the balls' tweens always did) and run in
/// the one play order with every other tween, so that the gatherings end, recycle their balls and
/// end the turn in the frame and order they always did. No callback object per ball: the values
/// go through the ball's placement, the ends to the ball or to its shooter.
namespace eng {
class TweenManager;
}  // namespace eng

namespace game {

class BallSystem;
class NewBall;

/// A shooter whose landed balls slide to a gathering point: told when each arrives, while it exists.
class BallGatherer : public eng::Component {
 public:
  /// `ball` arrived at `target`'s place; `serial` is what the shooter started the slide with.
  virtual void OnBallGathered(NewBall& ball, NewBall& target, uint32_t serial) = 0;
};

/// What a gathering slide tells at its end, and whom.
struct GatherOrder {
  BallGatherer* shooter = nullptr;
  NewBall* target = nullptr;  // a ball of the same system
  uint32_t serial = 0;
};

class BallMotions final : public eng::TweenSink {
 public:
  /// Which of a ball's motions.
  enum class Motion : uint8_t { Fall, Rotation, Gather };

  explicit BallMotions(BallSystem& system);
  ~BallMotions();
  BallMotions(const BallMotions&) = delete;
  BallMotions& operator=(const BallMotions&) = delete;

  // Each moves from `from` to `to` over `seconds` with the default ease and gives the tween's id
  // (0 when none could be played).
  /// World y; at the end the ball checks whether it is dead.
  uint32_t Fall(NewBall& ball, float from, float to, float seconds);
  /// Local rotation, degrees.
  uint32_t Rotate(NewBall& ball, float from, float to, float seconds);
  /// World x; at the end the order's shooter is told (while it exists).
  uint32_t Gather(NewBall& ball, float from, float to, float seconds, const GatherOrder& order);
  /// Stops the tween last started for the ball's `motion` where it is (nothing if it has ended).
  void Stop(NewBall& ball, Motion motion);
  /// Stops all three (a pooled ball must not be moved by a stale one).
  void StopAll(NewBall& ball);

  void OnTweenValue(const eng::TweenTag& tag, float value) override;
  void OnTweenDone(const eng::TweenTag& tag) override;

 private:
  class Gathering;  // one shooter's slides: its ends go to that shooter
  /// The ids of the tweens last started for a ball's motions (0: none or stopped). A ball holds an
  /// entry only while one of them is set: most balls (in flight or pooled) hold none.
  struct Started {
    uint32_t ids[3] = {0, 0, 0};  // by Motion; a free entry keeps the next free one in ids[0]
  };
  uint32_t Play(NewBall& ball, Motion motion, float from, float to, float seconds, eng::TweenSink& sink,
                const uint32_t (&detail)[2]);
  /// Keeps `id` as the tween of the ball's `motion` (0 too: the one before is then forgotten).
  void Remember(NewBall& ball, Motion motion, uint32_t id);
  /// Gives the entry back once none of its ids is set.
  void ReleaseIfUnused(NewBall& ball);
  [[nodiscard]] Gathering& GatheringOf(BallGatherer& shooter);

  BallSystem& system_;
  eng::TweenManager* tweens_ = nullptr;  // where its tweens were played: killed there when it goes
  std::vector<std::unique_ptr<Gathering>> gatherings_;  // one a shooter that ever gathered here
  std::vector<Started> started_;  // by a ball's `motions_` - 1
  uint32_t firstFree_ = 0;        // a free entry of started_ (index + 1), 0: none
};

}  // namespace game
