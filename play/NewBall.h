#pragma once
#include <cstdint>
#include <functional>

#include "base/Callback.h"
#include "base/ChunkedStore.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/tween/Tween.h"
#include "play/BallHandle.h"

/// One ball of a volley: flies by physics, bounces off walls and bricks, passes through items,
/// dies on the bottom border (unless it holds an extra life) and reports its landing through a
/// callback. Pooled by the WidgetPool, held by the launcher while in use; never destroyed during
/// play. A ball is a record of the scene's BallSystem (no scene object of its own): its place is
/// read and written as a child of its launcher, its body is its slot in the physics world.
namespace eng {
class GameObject;
class Transform;
struct Collision2D;
struct SystemBall2D;
}  // namespace eng

namespace game {

class BallSystem;
class NewBall;
struct GatherOrder;
/// Where a ball system keeps its balls: each ball finds its system from its place there.
using BallStore = ChunkedStore<NewBall, 256, BallSystem>;

/// The physics body of a ball: its slot in the scene's physics world. It holds nothing: it is a
/// part of its ball's record (`NewBall::mRigibody`) and finds the ball from where it sits, so it
/// can be neither copied nor made elsewhere.
class BallBody {
 public:
  BallBody(const BallBody&) = delete;
  BallBody& operator=(const BallBody&) = delete;
  BallBody* operator->() { return this; }
  const BallBody* operator->() const { return this; }
  [[nodiscard]] explicit operator bool() const;
  [[nodiscard]] eng::Vec2 velocity() const;
  void SetVelocity(eng::Vec2 v);
  /// Degrees per second.
  [[nodiscard]] float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  [[nodiscard]] eng::BallId id() const;

 private:
  friend struct BallBodyPart;
  BallBody() = default;
  [[nodiscard]] const NewBall& ball() const;
};

/// The first part of a ball's record: its body view, taking no room, at the record's own address.
struct BallBodyPart {
  [[no_unique_address]] BallBody mRigibody;
};

/// Where a ball is: the placement a child object of its launcher would have (a world position
/// goes through the launcher's placement both ways, exactly as an object's transform does).
class BallTransform {
 public:
  explicit BallTransform(NewBall& ball) : ball_(ball) {}
  [[nodiscard]] eng::Vec3 position() const;
  void SetPosition(eng::Vec3 world);
  void SetPosition(eng::Vec2 world) { SetPosition(eng::Vec3{world, 0}); }
  [[nodiscard]] eng::Vec3 localPosition() const;
  void SetLocalPosition(eng::Vec3 local);
  [[nodiscard]] eng::Vec3 localScale() const;
  void SetLocalScale(eng::Vec3 scale);
  void SetLocalScale(float s) { SetLocalScale(eng::Vec3{s, s, s}); }
  [[nodiscard]] eng::Vec2 lossyScale() const;
  [[nodiscard]] float localRotation() const;
  void SetLocalRotation(float degrees);
  /// The launcher's transform (the ball system's object's until the ball is first prepared).
  [[nodiscard]] eng::Transform* parent() const;

 private:
  NewBall& ball_;
};

class NewBall : public BallBodyPart {
 public:
  static constexpr float kFakerScale = 0.7f;
  static constexpr float kMinVerticalSpeed = 0.5f;  // world units per second, after a wall contact
  static constexpr float kSpinDegreesPerSecond = 360;
  static constexpr float kFallSeconds = 0.4f;
  static constexpr float kSpeedUpFactor = 1.8f;

  // Narrow fields first, packed together: a ball's record is the biggest part of a ball in flight.
  bool isDoubleLife = false;
  bool isFaker = false;
  bool isRecycled = false;
  bool isFallingDown = false;

 private:
  bool active_ = true;
  bool showsDoubleLife_ = false;
  bool pooled_ = false;  // waiting in the WidgetPool's list of free balls
  int8_t layer_ = 0;     // what the world is given before the next step (it keeps what it was given)

 public:
  int32_t mRank = 1;
  int32_t mType = 1000;
  eng::Vec2 mVelocity{};
  int32_t mFlyingSlot = -1;  ///< Its place in the shooter's list of balls in flight, or -1.

 private:
  uint32_t key_;

 public:
  NewBall(const NewBall&) = delete;
  NewBall& operator=(const NewBall&) = delete;

  /// Makes a ball from "Prefabs/NewBall" in the current scene's ball system (the pool's only way to make balls).
  static NewBall* Creat();
  /// The ball a contact names, or null.
  [[nodiscard]] static NewBall* Of(const eng::SystemBall2D& ball);

  void SetType(int32_t type) { mType = type; }
  void InitForNormal(eng::GameObject* parent, eng::Vec3 scale, eng::Vec2 velocity, SharedCallback<NewBall*> cb);
  void InitForFaker(eng::GameObject* parent, eng::Vec3 scale, eng::Vec2 velocity, SharedCallback<NewBall*> cb);
  void Shoot();
  void Freeze();
  void CheckDead();
  void DoubleLife();
  void CreateFaker();
  void SpeedUp() { mVelocity = mVelocity * kSpeedUpFactor; }
  void FallDown();

  /// The wall rule: after a wall contact the vertical speed stays at least 0.5 away from zero.
  [[nodiscard]] static eng::Vec2 ApplyWallRule(eng::Vec2 velocity);
  [[nodiscard]] eng::Vec2 velocity() const;
  /// Whether its extra life shows as a ring around it (drawn with the volley by the launcher).
  [[nodiscard]] bool ShowsDoubleLife() const { return showsDoubleLife_; }

  /// A collision began (the ball's own side of it).
  void OnCollisionEnter2D(const eng::Collision2D& collision);
  /// A pooled ball forgets every tween still moving it (recall, rotation, gathering).
  void OnDisable();

  // What an object of the ball would say: in use or pooled, its layer, its placement.
  [[nodiscard]] bool activeSelf() const { return active_; }
  void SetActive(bool active);
  [[nodiscard]] int layer() const { return layer_; }
  void SetLayer(int layer);
  [[nodiscard]] BallTransform transform() { return BallTransform(*this); }
  /// The launcher holding the ball (the ball system's object until it is first prepared).
  [[nodiscard]] eng::GameObject* parent() const;
  /// The world radius of its circle.
  [[nodiscard]] float radius() const;
  /// Slides the ball to world x (the shooter's gathering); forgotten with its other tweens when pooled.
  void MoveX(float worldX, float seconds, const GatherOrder& done);
  [[nodiscard]] BallSystem& system() const { return *BallStore::OwnerOf(*this, key_); }
  [[nodiscard]] uint32_t key() const { return key_; }

 private:
  friend class BallSystem;
  friend class BallMotions;
  friend BallStore;
  friend class BallTransform;
  friend class BallBody;
  friend class WidgetPool;
  /// Made only in its system's store, as its record `key` (it finds the system from there).
  explicit NewBall(uint32_t key) : key_(key) {}
  void Prepare(eng::GameObject* parent, eng::Vec3 scale, eng::Vec2 velocity, SharedCallback<NewBall*> cb);
  void MoveToLauncherLine();
  void ShowMarker(bool on) { showsDoubleLife_ = on; }

  eng::BallId id_;
  uint32_t motions_ = 0;  // its entry of the ids of its motions' tweens in the system (0: none)
  // The placement as an object's transform and body would hold it (see BallSystem): local values
  // written by the game, what the world was last given (its radius and layer the world keeps
  // exactly as given), and since when they stand.
  uint32_t storedStep_ = 0;
  eng::Vec2 local_{};
  eng::Vec2 scale_{1, 1};
  eng::Vec2 written_{};
  float localRotation_ = 0;
  float writtenAngle_ = 0;
  int32_t enabledSlot_ = -1;  // its place in the system's list of balls taking part in the physics
  uint16_t parent_ = 0;       // the system's parent entry (0: none, the pool)
  uint16_t landing_ = 0;      // the system's entry of its landing callback (0: none)
};

}  // namespace game
