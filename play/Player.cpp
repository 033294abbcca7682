/*
 * Runs a turn of the classic field from aim to landing. Update turns a drag into an angle, and
 * Shoot fills mBalls and starts a coroutine that moves the waiting balls into mShootedBalls. A
 * landed ball returns through LandingCallback to GoNextFloor, glides to the first one that landed,
 * and is taken off the flying list in OnBallGathered. Once nothing waits or flies, EndTurn slides
 * mBall to the gathering point and asks the board for its next floor. mTurnSerial voids gathering
 * work left over from a field that DestroyAllBalls ended.
 */
#include "play/Player.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "play/Board.h"
#include "play/BallMotions.h"
#include "play/ClassicFieldOwner.h"
#include "play/DragInput.h"
#include "play/FieldContext.h"
#include "play/FieldController.h"
#include "play/FieldLinks.h"
#include "play/NewBall.h"
#include "play/Speaker.h"
#include "play/WidgetPool.h"
#include "save/DataFastVolleys.h"

namespace game {
namespace {
constexpr float kMinAimDegrees = 8;
constexpr float kMaxAimDegrees = 172;
constexpr float kFireIntervalSeconds = 0.1f;
constexpr float kButtonsDelaySeconds = 0.5f;
constexpr float kGatherSeconds = 0.5f;
constexpr int kGaugeSteps = 50;
constexpr float kGaugeStep = 0.02f;
constexpr float kGaugeStepSeconds = 0.1f;
constexpr float kGaugeReady = 0.9f;
constexpr float kFastTimeScale = 2;
// Fast volleys: the whole stock within 10 s of game time, the speed-up at four times.
constexpr double kFastVolleySeconds = 10;
constexpr float kFastVolleyTimeScale = 4;
constexpr float kSplitDegrees = 45;

float BallSpeed() {
  const FieldController* control = AppController();
  return static_cast<float>(control ? control->mBallSpeed : kDefaultBallSpeed);
}

bool FastVolleys(const FieldContext& context) {
  const DataFastVolleys* setting = context.FastVolleys();
  return setting && setting->IsOn();
}

}  // namespace

// ---- Lifecycle and input -----------------------------------------------------------------

void Player::Start() {
  // StarNewGame may have run before Start; hiding the ball and label now would undo what it
  // showed.
  if (mGameStarted) return;
  if (mBall) mBall->SetActive(false);
  if (mBallsNumText) mBallsNumText->gameObject()->SetActive(false);
}

bool Player::InputLocked() const {
  // mRecycleBalls keeps the lock on after the last ball is gathered, until the closing tween in
  // EndTurn clears it.
  return mPause || TurnInProgress() || !mBalls.empty() || !mRecycleBalls.empty();
}

void Player::Update() {
  const bool released = drag::Released();
  if (InputLocked()) {
    // A release during the lock drops the stored drag, so its old start point cannot serve the
    // next aim.
    if (released) beginDragPosition = endDragPosition = {};
    return;
  }
  if (drag::Held()) {
    eng::Vec2 at = drag::Position();
    // The zero vector stands for no drag in progress, which is why each release resets both points
    // to it.
    if (beginDragPosition.IsZero()) beginDragPosition = at;
    endDragPosition = at;
    DrawLine(drag::LinePoints(beginDragPosition, endDragPosition));
    if (drag::PassedThreshold(beginDragPosition, endDragPosition))
      ReadyToShoot(drag::Angle(beginDragPosition, endDragPosition));
  }
  if (released) {
    if (mLine) mLine->SetActive(false);
    DrawLine({});
    if (drag::PassedThreshold(beginDragPosition, endDragPosition))
      Shoot(drag::Angle(beginDragPosition, endDragPosition));
    beginDragPosition = endDragPosition = {};
  }
}

void Player::DrawLine(const std::vector<eng::Vec3>& positions) {
  if (mLineRenderer) mLineRenderer->SetPositions(positions);
}

float Player::CalculateLength(eng::Vec3 position) const {
  if (!mGun) return 0;
  eng::Vec2 a = eng::Camera::WorldToScreenPoint(position);
  eng::Vec2 b = eng::Camera::WorldToScreenPoint(mGun->transform().position());
  return (a - b).Length();
}

// ---- Aim and fire ------------------------------------------------------------------------

float Player::ClampAngle(float angle) {
  // Level and upward angles are held within 8 to 172 degrees, so 3 becomes 8. Downward ones snap
  // to the flat shot on their side: -30 gives 8 and -120 gives 172.
  if (angle >= 0) return std::clamp(angle, kMinAimDegrees, kMaxAimDegrees);
  // Straight down (-90°) takes the right-hand flat shot.
  return angle >= -90 ? kMinAimDegrees : kMaxAimDegrees;
}

void Player::ReadyToShoot(float angle) {
  if (mLine) mLine->SetActive(true);
  // An aim of 90 degrees, straight up, is a local rotation of 0.
  if (mGun) mGun->transform().SetLocalRotation(ClampAngle(angle) - 90);
}

// Uses the angle unclamped, because split balls may fly in any direction, downwards too. Volley
// aims go through GetBalllVelocity, which clamps first.
eng::Vec2 Player::GetNewBalllVelocity(float angle) const {
  float a = angle * eng::kPi / 180.0f;
  return eng::Vec2{std::cos(a), std::sin(a)} * BallSpeed();
}

eng::Vec2 Player::GetBalllVelocity(float angle) const { return GetNewBalllVelocity(ClampAngle(angle)); }

void Player::Shoot(float angle) {
  Context().Sound()->PlayShoot();
  CloseScreenDragGuide();
  mBalls.Fill(StockOfBalls(), GetBalllVelocity(angle));
  ShootBalls();
  ShowBallsDown();
}

NewBall* Player::TakeVolleyBall() {
  NewBall* ball = Context().Pool()->PopBall();
  if (!ball) return nullptr;
  ball->InitForNormal(mGun.Get(), eng::Vec3{1, 1, 1}, mBalls.velocity(), LandingCallback());
  ball->SetType(BallType());
  return ball;
}

const FieldContext& Player::Context() const { return ContextOf(BallType()); }

// Built on first use and then shared by the balls. It captures a handle instead of a plain
// pointer, so a landing after the player is gone does nothing.
SharedCallback<NewBall*> Player::LandingCallback() {
  if (!mLanding) {
    eng::Handle<Player> self = this;
    mLanding = [self](NewBall* ball) {
      if (self) self->GoNextFloor(ball);
    };
  }
  return mLanding;
}

void Player::ShootBalls() {
  // Two firing loops must not drain mBalls at once. ContinueGame also comes through here to send
  // off what a pause left waiting.
  mShootBallsCoroutine.Stop();
  mShootBallsCoroutine = StartCoroutine(FastVolleys(Context()) ? DoShootFastVolley() : DoShootBalls());
}

void Player::SetBallsLabel(int count) {
  if (mBallsNumText) mBallsNumText->SetText(count > 0 ? "x" + std::to_string(count) : std::string());
}

void Player::FireNextBall() {
  // The count drops even if the pool has no ball to give, so the firing loop still reaches its
  // end.
  mBalls.PopFront();
  if (NewBall* ball = TakeVolleyBall()) {
    ball->Shoot();
    // Paused during this ball's wait: it still leaves, but stands still with the others.
    if (mPause) ball->Freeze();
    mShootedBalls.push_back(ball);
  }
}

eng::Task Player::DoShootBalls() {
  co_await eng::EndOfFrame();
  const size_t count = mBalls.size();
  // The first ball waits out the interval as well: three balls leave after about 0.1, 0.2 and 0.3
  // s.
  for (size_t i = 0; i < count && !mPause; ++i) {
    co_await eng::WaitForSeconds(kFireIntervalSeconds);
    if (mBalls.empty()) break;
    FireNextBall();
    SetBallsLabel(static_cast<int>(mBalls.size()));
  }
}

eng::Task Player::DoShootFastVolley() {
  co_await eng::EndOfFrame();
  // Counts the balls still waiting, so after a pause the rest is spread anew.
  const size_t count = mBalls.size();
  if (count == 0) co_return;
  // Evenly spread: one ball every 0.1 s at the slowest, several a physics step for big stocks.
  const double spacing = std::min<double>(kFireIntervalSeconds, kFastVolleySeconds / static_cast<double>(count));
  double elapsed = 0;
  size_t fired = 0;
  while (fired < count && !mPause) {
    co_await eng::NextFixedStep();
    elapsed += eng::Time::kFixedDeltaSeconds;
    if (mBalls.empty()) break;
    // The total that should have left by now, not a number per step, so rounding does not add up.
    // At 0.01 s spacing, 0.05 s elapsed makes 5 due; with 3 fired, two leave in this step. The
    // small addend keeps a quotient just under a whole number from losing a ball.
    const size_t due = std::min(count, static_cast<size_t>(elapsed / spacing + 1e-6));
    if (due == fired) continue;
    for (; fired < due && !mBalls.empty(); ++fired) FireNextBall();
    SetBallsLabel(static_cast<int>(mBalls.size()));
  }
}

// ---- In-turn buttons ---------------------------------------------------------------------

void Player::ShowBallsDown() {
  // A shot right after a game starts: the start's closing must not bring the props back mid-turn.
  mCloseBallsDownCoroutine.Stop();
  mShowBallsDownCoroutine.Stop();
  mShowBallsDownCoroutine = StartCoroutine(DoShowBallsDown());
}

// The tools' animation runs first and the in-turn buttons follow half a second later;
// DoCloseBallsDown plays both backwards in the opposite order.
eng::Task Player::DoShowBallsDown() {
  if (mBtnBricksTools) mBtnBricksTools->Restart();
  co_await eng::WaitForSeconds(kButtonsDelaySeconds);
  if (mBtnBallsDown) mBtnBallsDown->Restart();
  ShowSpeedUp();
}

void Player::CloseBallsDown() {
  mCloseBallsDownCoroutine.Stop();
  mCloseBallsDownCoroutine = StartCoroutine(DoCloseBallsDown());
}

eng::Task Player::DoCloseBallsDown() {
  // A turn shorter than the buttons' delay: they must not come in after it ended.
  mShowBallsDownCoroutine.Stop();
  if (mBtnBallsDown) mBtnBallsDown->PlayBackwards();
  CloseSpeedUp();
  co_await eng::WaitForSeconds(kButtonsDelaySeconds);
  if (mBtnBricksTools) mBtnBricksTools->PlayBackwards();
}

void Player::ShowSpeedUp() {
  // Fast volleys: ready at once.
  const bool fast = FastVolleys(Context());
  if (mBtnSpeedUpImage) mBtnSpeedUpImage->SetFillAmount(fast ? 1 : 0);
  if (mBtnSpeedUp) mBtnSpeedUp->Restart();
  if (!fast) mSpeedUpCoroutine = StartCoroutine(FillSpeedUpBtn());
}

// Fifty steps of 0.02 fill the gauge from empty in about 5 s of waiting. ClickSpeedUp accepts a
// click from 0.9, so after about 45 steps.
eng::Task Player::FillSpeedUpBtn() {
  for (int i = 0; i < kGaugeSteps; ++i) {
    if (mBtnSpeedUpImage) mBtnSpeedUpImage->SetFillAmount(mBtnSpeedUpImage->fillAmount() + kGaugeStep);
    co_await eng::WaitForSeconds(kGaugeStepSeconds);
  }
}

void Player::ClickSpeedUp() {
  if (mBtnSpeedUpImage && mBtnSpeedUpImage->fillAmount() >= kGaugeReady)
    scene().time().timeScale = FastVolleys(Context()) ? kFastVolleyTimeScale : kFastTimeScale;
}

void Player::CloseSpeedUp() {
  if (mBtnSpeedUp) mBtnSpeedUp->PlayBackwards();
  // The time scale applies to the whole scene, so a sped-up turn has to hand it back at 1.
  scene().time().timeScale = 1;
}

// ---- Recall, landing and the end of the turn ---------------------------------------------

void Player::FallDown() {
  mShootBallsCoroutine.Stop();
  mSpeedUpCoroutine.Stop();
  mBalls.clear();
  SetBallsLabel(0);
  // Works on a copy, so a change to mShootedBalls during a FallDown call cannot disturb the loop.
  std::vector<BallHandle> flying(mShootedBalls.begin(), mShootedBalls.end());
  for (auto& ball : flying)
    if (ball) ball->FallDown();
}

void Player::GoNextFloor(NewBall* ball) {
  // Turns away a landing reported for a ball that has already left the flying list.
  if (!ball || !mShootedBalls.Contains(ball)) return;
  // The first ball to land marks the gathering point. It also gets a MoveX, to its own x, so it
  // reaches OnBallGathered the same way as the others.
  if (mRecycleBalls.empty()) mRecycleBalls.emplace_back(ball);
  BallHandle target = mRecycleBalls.front();
  if (!target) return;
  ball->isRecycled = true;
  ball->MoveX(target->transform().position().x, kGatherSeconds, GatherOrder{this, target.Get(), mTurnSerial});
}

void Player::OnBallGathered(NewBall& landed, NewBall& target, uint32_t serial) {
  if (mTurnSerial != serial) return;
  mShootedBalls.Erase(&landed);
  // The target stays out of the pool: EndTurn still needs its position and recycles it when the
  // tween ends.
  if (&landed != &target) Context().Pool()->RecycleBall(&landed);
  // An empty flying list is not enough, as balls of the volley may still be waiting to leave.
  if (mShootedBalls.empty() && mBalls.empty()) EndTurn(&target);
}

void Player::EndTurn(BallHandle target) {
  CloseBallsDown();
  CloseSpeedUp();
  if (!mBall || !target) return;
  eng::Handle<Player> self = this;
  const uint32_t serial = mTurnSerial;
  mGatherTween = eng::tween::MoveX(mBall.Get(), target->transform().position().x, kGatherSeconds, eng::kDefaultEase,
                                   [self, target, serial] {
                                     if (!self || self->mTurnSerial != serial) return;
                                     Player& p = *self;
                                     if (target) p.Context().Pool()->RecycleBall(target.Get());
                                     // Lifts the input lock that the gathering ball held.
                                     p.mRecycleBalls.clear();
                                     p.SetBallsLabel(p.StockOfBalls());
                                     if (p.mGun && p.mBall)
                                       p.mGun->transform().SetLocalPosition(p.mBall->transform().localPosition());
                                     p.AskNextFloor();
                                     // A changed ball speed lasts until the end of the turn at
                                     // most.
                                     if (FieldController* control = AppController())
                                       control->mBallSpeed = kDefaultBallSpeed;
                                   });
}

void Player::CreateFakerBall(NewBall* ball) {
  if (!ball) return;
  eng::Vec2 v = ball->velocity();
  // Keeps the direction alone; both balls leave at BallSpeed. A ball flying straight up (90) turns
  // to 135 and its twin takes 45.
  float d = std::atan2(v.y, v.x) * eng::kRadToDeg;
  if (ball->mRigibody) ball->mRigibody->SetVelocity(GetNewBalllVelocity(d + kSplitDegrees));
  NewBall* split = Context().Pool()->PopBall();
  if (!split) return;
  split->InitForFaker(mGun.Get(), eng::Vec3{1, 1, 1}, GetNewBalllVelocity(d - kSplitDegrees), LandingCallback());
  split->SetType(BallType());
  split->transform().SetPosition(ball->transform().position());
  split->Shoot();
  // Listed as flying, so the turn also waits for this ball to land.
  mShootedBalls.emplace_back(split);
}

// ---- Pause, new game, end of the field ---------------------------------------------------

void Player::PauseGame() {
  // Frozen balls already stand still: freezing them again would keep zero as their velocity.
  if (mPause) return;
  mPause = true;
  for (auto& ball : mShootedBalls)
    if (ball) ball->Freeze();
}

void Player::ContinueGame() {
  mPause = false;
  // Landed balls wait at the gathering point: they have no flight to take back.
  for (auto& ball : mShootedBalls)
    if (ball && !ball->isRecycled) ball->Shoot();
  // With nothing left in mBalls the new coroutine ends without firing.
  ShootBalls();
}

void Player::StarNewGame() {
  mGameStarted = true;
  if (mLine) mLine->SetActive(false);
  SetBallsLabel(StockOfBalls());
  mPause = false;
  CloseBallsDown();
  CloseSpeedUp();
  if (mBall) mBall->transform().SetLocalPosition(eng::Vec3{0, 0, 0});
  if (mGun) mGun->transform().SetLocalPosition(eng::Vec3{0, 0, 0});
  if (mBall) mBall->SetActive(true);
  if (mBallsNumText) mBallsNumText->gameObject()->SetActive(true);
  scene().time().timeScale = 1;
}

void Player::RecycleAll(std::vector<BallHandle> balls) {
  for (auto& ball : balls)
    if (ball) Context().Pool()->RecycleBall(ball.Get());
}

void Player::DestroyAllBalls() {
  mShootBallsCoroutine.Stop();
  mSpeedUpCoroutine.Stop();
  mShowBallsDownCoroutine.Stop();  // the in-turn buttons must not come in over an ended field
  // Raised before the tween is killed and the balls go back, so a gathering callback that still
  // arrives finds an outdated serial and does nothing.
  ++mTurnSerial;
  mGatherTween.Kill();
  mBalls.clear();
  RecycleAll(mShootedBalls.TakeAll());
  // The member is emptied before the first ball is recycled, so the loop runs over a list nobody
  // else holds.
  RecycleAll(std::exchange(mRecycleBalls, {}));
  if (mBall) mBall->SetActive(false);
  if (mBallsNumText) mBallsNumText->gameObject()->SetActive(false);
}

// ---- What the classic field answers --------------------------------------------------------

int32_t Player::StockOfBalls() const {
  // Without a classic screen the volley is a single ball.
  ClassicFieldOwner* screen = ClassicOwner();
  return screen ? screen->mCurrentBallsNum : 1;
}

void Player::CloseScreenDragGuide() {
  if (ClassicFieldOwner* screen = ClassicOwner()) screen->CloseDragGuide();
}

void Player::AskNextFloor() {
  if (Board* board = ClassicBoard()) board->NextFloor();
}

eng::Task Player::DoWaitFor(float time, Callback<> cb) {
  co_await eng::WaitForSeconds(time);
  if (cb) cb();
}

}  // namespace game
