#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"

/// Tweens: a value of a scene object moved from its current value to a target over a
/// duration, with an ease, loops and a completion callback. Bound to their target object:
/// a tween whose target is destroyed dies silently. Run on game time unless told otherwise.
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

class TweenManager {
 public:
  TweenHandle Play(TweenDef def);
  /// Advances every tween by a frame of `gameSeconds` (or `realSeconds` for unscaled tweens).
  void Update(float gameSeconds, float realSeconds);
  void Kill(uint32_t id, bool complete);
  [[nodiscard]] bool IsActive(uint32_t id) const;
  /// Kills every tween of `target` (without completion).
  void KillTweensOf(const GameObject* target);
  [[nodiscard]] size_t ActiveCount() const;

 private:
  struct Running {  // the small fields first, packed ahead of the description
    uint32_t id;
    float startX, startY;
    float elapsed = 0;
    int loopsDone = 0;
    bool killed = false;
    const GameObject* key = nullptr;  // the target as it was played, for the index below
    TweenDef def;
  };
  void Apply(Running& t, float fraction);
  void Finish(Running& t);
  [[nodiscard]] Running* FindById(uint32_t id) const;
  void Unindex(const Running& t);
  // In play order, which is id order: a tween is found by id with a binary search.
  std::vector<std::unique_ptr<Running>> tweens_;
  // Every tween not yet freed, by the object it moves: killing an object's tweens scans only them.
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
