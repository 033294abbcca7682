#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

/// Compact tweens: a float from one value to another over a duration of game time with an ease,
/// for motions there are thousands of at once. Each is a few bytes kept in the tween manager's own
/// list (no callback objects, nothing on the heap of its own): it hands its value and its end to a
/// sink, which tells its tweens apart by their tag. Bound to an owner object like any tween.
namespace eng {

class GameObject;

/// What a sink tells its compact tweens apart by: the key of what is moved (e.g. a record's
/// index), the channel (which of its values), and two words the sink wants back at the end.
struct TweenTag {
  uint32_t key = 0;
  uint32_t detail[2] = {0, 0};
  uint8_t channel = 0;
};

/// Takes the values and the ends of compact tweens. It must outlive its tweens, or kill them
/// first (`TweenManager::KillTweensTo`).
class TweenSink {
 public:
  /// The tween's value this frame (`from` to `to`, eased).
  virtual void OnTweenValue(const TweenTag& tag, float value) = 0;
  /// The tween reached its end (after its last value); not called for a killed tween.
  virtual void OnTweenDone(const TweenTag& tag) = 0;

 protected:
  ~TweenSink() = default;
};

/// Description of one compact tween. A tween whose owner is destroyed dies silently.
struct CompactTweenDef {
  Handle<GameObject> owner;
  TweenSink* sink = nullptr;
  TweenTag tag;
  float from = 0, to = 0;
  float duration = 0;  // seconds of game time
  Ease ease = kDefaultEase;
};

}  // namespace eng
