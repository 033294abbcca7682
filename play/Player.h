#pragma once
#include <vector>

#include "base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Text.h"
#include "play/BallHandle.h"
#include "play/BallMotions.h"
#include "play/DragInput.h"
#include "play/FieldGrid.h"
#include "play/FlyingBalls.h"
#include "play/PendingBalls.h"

/// The classic shooter: reads the drag, aims the launcher, fires the volley, offers the recall
/// and speed-up buttons, gathers the landed balls at the first one, moves the launcher there and
/// asks the board for the next floor. Also pause and resume, the faker split and the resets.
namespace game {

class NewBall;
struct FieldContext;

class Player : public BallGatherer {
 public:
  static constexpr float kDragThresholdPixels = drag::kThresholdPixels;

  eng::Handle<eng::GameObject> mGun;
  eng::Handle<eng::GameObject> mBall;
  eng::Handle<eng::Text> mBallsNumText;
  eng::Handle<eng::GameObject> mLine;
  eng::Handle<eng::LineRenderer> mLineRenderer;
  eng::Handle<eng::TweenClip> mBtnBallsDown;
  eng::Handle<eng::TweenClip> mBtnBricksTools;
  eng::Handle<eng::TweenClip> mBtnSpeedUp;
  eng::Handle<eng::Image> mBtnSpeedUpImage;
  PendingBalls mBalls;  ///< Not fired yet: taken from the pool as each leaves.
  FlyingBalls mShootedBalls;
  std::vector<BallHandle> mRecycleBalls;
  bool mPause = false;
  eng::Vec2 beginDragPosition{};
  eng::Vec2 endDragPosition{};
  eng::CoroutineHandle mShootBallsCoroutine;
  eng::CoroutineHandle mSpeedUpCoroutine;

  void Start() override;
  void Update() override;

  void StarNewGame();
  void ReadyToShoot(float angle);
  void Shoot(float angle);
  [[nodiscard]] eng::Vec2 GetBalllVelocity(float angle) const;
  [[nodiscard]] eng::Vec2 GetNewBalllVelocity(float angle) const;
  void ShootBalls();
  void ShowBallsDown();
  void CloseBallsDown();
  void ShowSpeedUp();
  void CloseSpeedUp();
  void ClickSpeedUp();
  void FallDown();
  void GoNextFloor(NewBall* ball);
  /// A landed ball's gathering slide ended: it leaves the turn (recycled unless it is the one the
  /// others gather at), and the last one ends the turn. Nothing once the field was ended since.
  void OnBallGathered(NewBall& landed, NewBall& target, uint32_t serial) override;
  void CreateFakerBall(NewBall* ball);
  void PauseGame();
  void ContinueGame();
  void DestroyAllBalls();
  void DrawLine(const std::vector<eng::Vec3>& positions);
  [[nodiscard]] float CalculateLength(eng::Vec3 position) const;

  /// The aim clamp: [8°, 172°], a downward drag becomes the flat shot on its side.
  [[nodiscard]] static float ClampAngle(float angle);
  /// True while a turn is in progress (fired balls not all landed).
  [[nodiscard]] bool TurnInProgress() const { return !mShootedBalls.empty(); }
  /// Drags are read only between turns: not while paused, nor while balls wait to be fired,
  /// fly, or are gathered.
  [[nodiscard]] virtual bool InputLocked() const;

 protected:
  // What differs between the classic shooter and the daily challenge's twin: the screen whose
  // stock and drag hint they use, the board they ask for the next floor, their balls' type code.
  [[nodiscard]] virtual int32_t StockOfBalls() const;
  [[nodiscard]] virtual int32_t BallType() const { return kClassicType; }
  virtual void CloseScreenDragGuide();
  virtual void AskNextFloor();

 private:
  eng::Task DoShootBalls();
  /// The volley with fast volleys on: the whole stock within 10 s, evenly spread.
  eng::Task DoShootFastVolley();
  /// The next waiting ball leaves the launcher (frozen at once while paused).
  void FireNextBall();
  eng::Task DoShowBallsDown();
  eng::Task DoCloseBallsDown();
  eng::Task FillSpeedUpBtn();
  eng::Task DoWaitFor(float time, Callback<> cb);

  /// Every ball's landing callback: GoNextFloor while this shooter exists.
  [[nodiscard]] SharedCallback<NewBall*> LandingCallback();
  /// The managers of the field this shooter fires at (its balls' type code's).
  [[nodiscard]] const FieldContext& Context() const;
  void RecycleAll(std::vector<BallHandle> balls);
  /// The next ball of the volley, taken from the pool and prepared to leave the launcher.
  [[nodiscard]] NewBall* TakeVolleyBall();
  void SetBallsLabel(int count);
  void EndTurn(BallHandle target);

  eng::CoroutineHandle mShowBallsDownCoroutine;
  eng::CoroutineHandle mCloseBallsDownCoroutine;
  SharedCallback<NewBall*> mLanding;  // made once, shared by every ball it fires
  eng::TweenHandle mGatherTween;  // the resting ball's slide to the gathering point
  uint32_t mTurnSerial = 0;       // changes when the field is ended: stale completions do nothing
  bool mGameStarted = false;      // a game started before the first frame keeps its resting ball
};

}  // namespace game
