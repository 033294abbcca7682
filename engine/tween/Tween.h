#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSink.h"

/// Tweens: a value of a scene object moved from its current value to a target over a
/// duration, with an ease, loops and a completion callback. Bound to their target object:
/// a tween whose target is destroyed dies silently. Run on game time unless told otherwise.
/// Beside these full tweens, the manager runs compact ones (TweenSink.h) in the same order.
namespace eng {

enum class LoopType : uint8_t { Restart, Yoyo };

/// What a tween moves. The tween reads the start value when it is created.
enum class TweenProperty : uint8_t {
  Position,          // world position (x, y)
  PositionX,         // world x
  PositionY,         // world y
  LocalPosition,     // local position (x, y)
  LocalPositionY,    // local y
  AnchoredPosition,  // anchored position of a rect (x, y)
  AnchoredPositionY,
  Scale,             // local scale (x, y; z follows x)
  Rotation,          // local rotation about Z, degrees
  Custom,            // a float from `from` to `to` handed to a setter
};

class TweenManager;

/// Description of one tween; build it with the helpers below, then Play it.
/// (The small fields come together: thousands of tweens run at once when a volley lands.)
struct TweenDef {
  Handle<GameObject> target;
  TweenProperty property = TweenProperty::Position;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  bool unscaledTime = false;
  int loops = 1;  // -1: forever
  float toX = 0, toY = 0;
  float fromX = 0, fromY = 0;  // Custom only (others read their start from the target)
  float duration = 0;
  float delay = 0;
  std::function<void(float)> setter;  // Custom only
  std::function<void()> onComplete;
};

/// Handle of a running tween: lets its owner kill it; reads as inactive once it ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenManager* m, uint32_t id) : manager_(m), id_(id) {}
  [[nodiscard]] bool IsActive() const;
  /// Stops the tween where it is; with complete, jumps to its end and runs its callback.
  void Kill(bool complete = false);
  [[nodiscard]] uint32_t id() const { return id_; }

 private:
  TweenManager* manager_ = nullptr;
  uint32_t id_ = 0;
};

/// Every tween of a scene, full and compact, updated in the order they were played (a tween
/// started by a callback first moves next frame); completions run inside that pass.
class TweenManager {
 public:
  TweenHandle Play(TweenDef def);
  /// A compact tween (nothing of its own on the heap); an id like any tween's.
  TweenHandle PlayCompact(const CompactTweenDef& def);
  /// Advances every tween by a frame of `gameSeconds` (or `realSeconds` for unscaled tweens).
  void Update(float gameSeconds, float realSeconds);
  void Kill(uint32_t id, bool complete);
  [[nodiscard]] bool IsActive(uint32_t id) const;
  /// Kills every tween of `target` (without completion), compact ones bound to it included.
  void KillTweensOf(const GameObject* target);
  /// Kills every compact tween handing its values to `sink` (before the sink goes).
  void KillTweensTo(const TweenSink* sink);
  [[nodiscard]] size_t ActiveCount() const;

 private:
  struct Running {  // the small fields first, packed ahead of the description
    uint32_t id;
    float startX, startY;
    float elapsed = 0;
    int loopsDone = 0;
    uint32_t indexSlot = 0;  // its place in its target's list of byTarget_
    bool killed = false;
    const GameObject* key = nullptr;  // the target as it was played, for the index below
    TweenDef def;
  };
  // What compact tweens are bound to and report to: one entry for many tweens.
  struct Binding {
    TweenSink* sink = nullptr;
    Handle<GameObject> owner;
    uint32_t live = 0;  // tweens in the list naming it; reused for another pair at 0
  };
  struct Compact {  // 40 B, in the list itself
    uint32_t id;
    float elapsed = 0;
    float from, to, duration;
    uint32_t key;
    uint32_t detail[2];
    uint16_t binding;
    uint8_t channel;
    Ease ease;
    bool killed = false;
  };
  void Apply(Running& t, float fraction);
  void Finish(Running& t);
  void Step(Running& t, float gameSeconds, float realSeconds);
  [[nodiscard]] Running* FindById(uint32_t id) const;
  void Unindex(const Running& t);
  // The compact kind (CompactTween.cpp): by index, since a callback may grow the list.
  void StepCompact(size_t at, float gameSeconds);
  void ApplyCompact(size_t at, float fraction);
  void FinishCompact(size_t at);
  [[nodiscard]] size_t FindCompact(uint32_t id) const;  // compact_.size() when none
  static constexpr uint16_t kNoBinding = 0xFFFF;
  /// The binding of `sink` and `owner`, made or reused; kNoBinding when every one is in use.
  [[nodiscard]] uint16_t BindingFor(TweenSink& sink, GameObject& owner);
  void EraseEndedCompact();
  void KillCompactOf(const GameObject* owner);
  // Each kind in play order, which is id order: a tween is found by id with a binary search, and
  // an update walks both lists merged by id.
  std::vector<std::unique_ptr<Running>> tweens_;
  std::vector<Compact> compact_;
  std::vector<Binding> bindings_;
  // Every full tween not yet freed, by the object it moves: killing an object's tweens scans only them.
  std::unordered_map<const GameObject*, std::vector<Running*>> byTarget_;
  uint32_t nextId_ = 1;
};

/// The current scene's tweens.
[[nodiscard]] TweenManager& Tweens();

// Builders in the style of the game code: `tween::LocalMoveY(obj, -100, 0.5f, Ease::OutBack, cb)`.
namespace tween {
TweenHandle Move(GameObject* target, Vec2 world, float duration, Ease ease = kDefaultEase, std::function<void()> done = {});
TweenHandle MoveX(GameObject* target, float worldX, float duration, Ease ease = kDefaultEase, std::function<void()> done = {});
TweenHandle MoveY(GameObject* target, float worldY, float duration, Ease ease = kDefaultEase, std::function<void()> done = {});
TweenHandle LocalMove(GameObject* target, Vec2 local, float duration, Ease ease = kDefaultEase, std::function<void()> done = {});
TweenHandle LocalMoveY(GameObject* target, float localY, float duration, Ease ease = kDefaultEase, std::function<void()> done = {});
TweenHandle AnchorPos(GameObject* target, Vec2 anchored, float duration, Ease ease = kDefaultEase, std::function<void()> done = {});
TweenHandle AnchorPosY(GameObject* target, float anchoredY, float duration, Ease ease = kDefaultEase, std::function<void()> done = {});
TweenHandle Scale(GameObject* target, Vec2 scale, float duration, Ease ease = kDefaultEase, std::function<void()> done = {});
TweenHandle Rotate(GameObject* target, float degrees, float duration, Ease ease = kDefaultEase, std::function<void()> done = {});
TweenHandle Float(GameObject* owner, float from, float to, float duration, std::function<void(float)> setter,
                  Ease ease = kDefaultEase, std::function<void()> done = {});
}  // namespace tween

}  // namespace eng
