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

  void OnTweenValue(const eng::TweenTag& tag, float value) override;
  void OnTweenDone(const eng::TweenTag& tag) override;

 private:
  enum class Channel : uint8_t { Fall, Rotation, Gather };
  class Gathering;  // one shooter's slides: its ends go to that shooter
  uint32_t Play(NewBall& ball, Channel channel, float from, float to, float seconds, eng::TweenSink& sink,
                const uint32_t (&detail)[2]);
  [[nodiscard]] Gathering& GatheringOf(BallGatherer& shooter);

  BallSystem& system_;
  eng::TweenManager* tweens_ = nullptr;  // where its tweens were played: killed there when it goes
  std::vector<std::unique_ptr<Gathering>> gatherings_;  // one a shooter that ever gathered here
};

}  // namespace game
