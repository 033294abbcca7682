/*
 * Plays a challenge level by injecting pointer input, advancing a small state machine once per
 * Update. A pending tap is lifted first, then the end of the level is checked; after that the idle
 * step waits for a clear, settled field and presses a drag, and the volley step drives the finger
 * until the shot is over. Aiming goes through input alone, while pop-ups are closed by a direct
 * call. Once finished_ is set, Update does nothing more.
 */
#include "bots/ChallengeBot.h"

#include <algorithm>

#include "bots/AimRule.h"
#include "challenge/BoardChallenge.h"
#include "challenge/ChallengeLinks.h"
#include "challenge/PlayerChallenge.h"
#include "challenge/UIGameChallenge.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "ui/UIControl.h"
#include "ui/UIFloatDialog.h"

namespace game {

namespace {
constexpr float kSettleSeconds = 0.6f;       // game time after the launcher is free: the field's slide
constexpr float kPopUpPatienceSeconds = 1.0f;
}  // namespace

ChallengeBot* ChallengeBot::Attach(eng::Scene& scene, eng::InputState* input, uint32_t seed,
                                   std::function<void(const Result&)> onFinished) {
  // First in the scene, so what it injects is seen by everything updated after it that frame.
  eng::GameObject* holder = scene.CreateObject("ChallengeBot");
  holder->transform().SetAsFirstSibling();
  auto* bot = holder->AddComponent<ChallengeBot>();
  bot->input_ = input;
  bot->tapper_.SetInput(input);
  bot->rng_.seed(seed);
  bot->onFinished_ = std::move(onFinished);
  return bot;
}

UIGameChallenge* ChallengeBot::Screen() { return ChallengeScreen(); }

// Turns and the win flag come from the stored result. With no screen, score and balls keep their
// stored values too.
ChallengeBot::Result ChallengeBot::Snapshot() const {
  Result now = result_;
  if (UIGameChallenge* screen = Screen()) {
    now.score = screen->mBoard ? screen->mBoard->mCurrentScore : 0;
    now.balls = screen->mCurrentBallsNum;
  }
  return now;
}

void ChallengeBot::Finish(bool won) {
  finished_ = true;
  // The snapshot copies the old win flag, so the real outcome has to be written after it.
  result_ = Snapshot();
  result_.won = won;
  if (onFinished_) onFinished_(result_);
}

bool ChallengeBot::WaitForPopUps(UIGameChallenge& screen) {
  if (screen.LiveFloatSonCount() == 0) {
    popUpSeconds_ = 0;
    return false;
  }
  // Unscaled time keeps this count running at a time scale of zero. The count restarts after a
  // close, so a dialog still standing is tried again a second later.
  popUpSeconds_ += eng::GameTime().unscaledDeltaTime;
  if (popUpSeconds_ >= kPopUpPatienceSeconds && UIControl::gUIControl) {
    popUpSeconds_ = 0;
    if (auto* top = eng::ComponentCast<UIFloatDialog>(UIControl::gUIControl->mCurrentTopDialog.Get())) top->Close(true);
  }
  return true;
}

void ChallengeBot::Update() {
  if (finished_ || !input_) return;
  if (tapper_.Lift()) return;  // a tap lasts one frame: down, then up on the next
  UIGameChallenge* screen = Screen();
  if (!screen || !screen->IsShow() || !screen->mPlayer) return;
  PlayerChallenge& player = *screen->mPlayer;
  // The win is tested first, so a cleared board counts as won even if a game over or the turn
  // limit holds in the same frame.
  if (screen->mBoard && screen->mBoard->mFinishedGame()) {
    Finish(true);
    return;
  }
  if (screen->gameOverFloorIndex != -1 || result_.turns >= kMaxTurns) {
    Finish(false);
    return;
  }
  switch (step_) {
    case Step::Idle: {
      if (WaitForPopUps(*screen)) return;
      if (player.InputLocked()) {
        settleSeconds_ = 0;
        return;
      }
      // Only unlocked time adds up. A turn's floor move takes 0.3 s of waiting and 0.2 s of
      // sliding, and a longer opening slide 0.5 s, so 0.6 s outlasts both.
      settleSeconds_ += eng::GameTime().deltaTime;
      if (settleSeconds_ < kSettleSeconds) return;
      std::optional<AimProbe> probe = ProbeOfLauncher(player);
      if (!probe) return;
      const eng::Canvas* canvas = eng::Canvas::Main();
      float degrees = ChooseAimAngle(*probe, rng_);
      // With no error set, no extra random number is drawn and the generator's sequence depends on
      // the aim rule alone.
      if (aimErrorDegrees_ > 0)
        degrees = std::clamp(degrees + std::uniform_real_distribution<float>(-aimErrorDegrees_, aimErrorDegrees_)(rng_),
                             kAimMinDegrees, kAimMaxDegrees);
      finger_.Press(*input_, DragForAngle(degrees, canvas ? canvas->screenSize() : eng::Vec2{540, 960}));
      step_ = Step::Volley;
      break;
    }
    case Step::Volley: {
      const VolleyFinger::Progress progress = finger_.Step(*input_, &player);
      if (progress.volleyStarted) ++result_.turns;
      if (progress.speedUpToTap) tapper_.Tap(*progress.speedUpToTap);
      // A tap still down is lifted on the next frame before the step goes back to idle. A release
      // that fired nothing also ends here, without counting a turn.
      if (progress.ended && !tapper_.down()) {
        step_ = Step::Idle;
        settleSeconds_ = 0;
      }
      break;
    }
  }
}

}  // namespace game
