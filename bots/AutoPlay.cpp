#include "bots/AutoPlay.h"

#include <algorithm>
#include <optional>

#include "bots/AimRule.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "play/Board.h"
#include "play/LayerManager.h"
#include "play/Player.h"
#include "save/DataUser.h"
#include "ui/ClassicLinks.h"
#include "ui/UIContinue.h"
#include "ui/UIControl.h"
#include "ui/UIFloatDialog.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"

namespace game {

namespace {

constexpr float kSettleSeconds = 1.6f;        // after a turn: gathering, the next floor's pause and slide
constexpr float kGameOverFallbackSeconds = 12;  // no dialog answered the loss: retry directly
constexpr float kDialogPatienceSeconds = 1.0f;
constexpr float kOpenRetrySeconds = 2.0f;
constexpr float kStuckSeconds = 300;          // real seconds in which nothing moved on: give up and report

}  // namespace

AutoPlay* AutoPlay::Attach(eng::GameObject* canvas, int turns, eng::InputState* input,
                           std::function<void(std::string line)> onFinished) {
  // The bot stands first in the scene so that what it injects is seen by everything updated
  // after it in the same frame, as the host's input poll would be.
  eng::GameObject* holder = canvas->scene().CreateObject("AutoPlay");
  holder->transform().SetAsFirstSibling();
  auto* bot = holder->AddComponent<AutoPlay>();
  bot->canvas_ = canvas;
  bot->turnsWanted_ = std::max(0, turns);
  bot->input_ = input;
  bot->tapper_.SetInput(input);
  bot->onFinished_ = std::move(onFinished);
  return bot;
}

UIGame* AutoPlay::Game() const {
  if (UIGame* game = ClassicScreen()) return game;
  return canvas_ ? canvas_->GetComponentInChildren<UIGame>(true) : nullptr;
}

std::string AutoPlay::Summary() const {
  UIGame* game = Game();
  int balls = game ? game->mCurrentBallsNum : 0;
  int coins = DataUser::Instance() ? DataUser::Instance()->GetDataUser().coins : 0;
  return "autoplay: turns " + std::to_string(turnsPlayed_) + ", games " + std::to_string(gamesPlayed_) +
         ", best floor " + std::to_string(bestFloor_) + ", balls " + std::to_string(balls) + ", coins " +
         std::to_string(coins);
}

void AutoPlay::Finish() {
  if (finished_) return;
  finished_ = true;
  if (onFinished_) onFinished_(Summary());
}

void AutoPlay::OpenGameScreen(UIGame& game) {
  idleSeconds_ += eng::GameTime().unscaledDeltaTime;
  if (idleSeconds_ < kOpenRetrySeconds) return;
  idleSeconds_ = 0;
  UIControl* control = UIControl::gUIControl;
  if (!control) {
    game.Show(true);
    return;
  }
  // The home screen's play button, once the home screen is up.
  if (control->uiHome && control->uiHome->IsShow() && control->uiHome->LiveFloatSonCount() == 0) {
    if (!TapButton(control->uiHome->gameObject(), "Play")) control->uiHome->ShowGame();
  }
}

bool AutoPlay::TapButton(eng::GameObject* root, const std::string& name) {
  eng::Button* button = root ? eng::FindActiveButton(root->transform(), name) : nullptr;
  if (!button) return false;
  tapper_.Tap(button->transform());
  return true;
}

void AutoPlay::RetryGame(UIGame& game) {
  ++gamesPlayed_;
  gameOverSeconds_ = 0;
  game.GameRetry();
}

bool AutoPlay::HandleDialogs(UIGame& game) {
  const float dt = eng::GameTime().unscaledDeltaTime;
  UIControl* control = UIControl::gUIControl;
  if (game.gameOverFloorIndex != -1) {
    gameOverSeconds_ += dt;
    // The one-more-chance offer is declined by letting its countdown run out; the paid continue
    // that follows is answered with its retry button (pressed once; then its handler, should the
    // press not have reached it).
    if (control) {
      if (auto* offer = eng::ComponentCast<UIContinue>(control->uiContinue.Get()); offer && offer->mDialogButtonClickReady) {
        idleSeconds_ += dt;
        if (dialogTaps_ > 0 && idleSeconds_ < kDialogPatienceSeconds) return true;
        idleSeconds_ = 0;
        if (dialogTaps_ == 0) ++gamesPlayed_;
        gameOverSeconds_ = 0;
        if (dialogTaps_++ > 0 || !TapButton(offer->gameObject(), "Retry")) offer->Retry();
        return true;
      }
    }
    if (gameOverSeconds_ >= kGameOverFallbackSeconds && game.LiveFloatSonCount() == 0) RetryGame(game);
    return true;
  }
  gameOverSeconds_ = 0;
  if (game.LiveFloatSonCount() == 0) {
    dialogTaps_ = 0;
    return false;
  }
  // A tip over the game (the how-to-play tip of the first game): its button, or its close.
  idleSeconds_ += dt;
  if (idleSeconds_ >= kDialogPatienceSeconds && control && control->mCurrentTopDialog) {
    idleSeconds_ = 0;
    if (auto* top = eng::ComponentCast<UIFloatDialog>(control->mCurrentTopDialog.Get())) {
      const bool tapped = dialogTaps_++ == 0 && (TapButton(top->gameObject(), "OK") || TapButton(top->gameObject(), "Close"));
      if (!tapped) top->Close(true);
    }
  }
  return true;
}

bool AutoPlay::ReadyToAim(UIGame& game) const {
  Player* player = game.mPlayer.Get();
  return player && game.gameOverFloorIndex == -1 && !player->InputLocked() && game.LiveFloatSonCount() == 0;
}

float AutoPlay::ChooseAngle() {
  UIGame* game = Game();
  Player* player = game ? game->mPlayer.Get() : nullptr;
  std::optional<AimProbe> probe = player ? ProbeOfLauncher(*player) : std::nullopt;
  if (!probe) return 90 + std::uniform_real_distribution<float>(-1.5f, 1.5f)(rng_);
  return ChooseAimAngle(*probe, rng_);
}

AutoPlay::Progress AutoPlay::CurrentProgress() const {
  Progress p{static_cast<int>(step_), turnsPlayed_, gamesPlayed_};
  UIGame* game = Game();
  if (!game) return p;
  p.floor = game->mBoard ? game->mBoard->mCurrentFloorIndex : -1;
  if (Player* player = game->mPlayer.Get()) {
    p.unfired = player->mBalls.size();
    p.inFlight = player->mShootedBalls.size();
  }
  return p;
}

void AutoPlay::Update() {
  if (finished_ || !input_) return;
  // A long turn is healthy while balls still leave or land; stuck is when nothing moves on.
  const Progress now = CurrentProgress();
  if (now == lastProgress_) {
    stuckSeconds_ += eng::GameTime().unscaledDeltaTime;
  } else {
    lastProgress_ = now;
    stuckSeconds_ = 0;
  }
  if (stuckSeconds_ >= kStuckSeconds) {
    eng::Log::Error("autoplay: nothing moved on for " + std::to_string(static_cast<int>(kStuckSeconds)) +
                    " s; the game is stuck, stopping after " + std::to_string(turnsPlayed_) + " turns");
    Finish();
    return;
  }
  if (adCloser_.Hold(*input_)) return;
  if (tapper_.Lift()) return;  // a tap lasts one frame
  UIGame* game = Game();
  if (!game) return;
  if (!game->IsShow()) {
    // Also before the start-up has hidden the screens: wait for the home screen's play button.
    step_ = Step::WaitForGame;
    OpenGameScreen(*game);
    return;
  }
  if (step_ == Step::WaitForGame) {
    step_ = Step::Idle;
    gamesPlayed_ = std::max(gamesPlayed_, 1);
    idleSeconds_ = 0;
  }
  bestFloor_ = std::max(bestFloor_, static_cast<int>(game->mCurrentScore));
  Player* player = game->mPlayer.Get();

  switch (step_) {
    case Step::WaitForGame:
      break;
    case Step::Idle: {
      if (HandleDialogs(*game)) return;
      if (!ReadyToAim(*game)) {
        idleSeconds_ = 0;
        return;
      }
      idleSeconds_ += eng::GameTime().deltaTime;
      if (idleSeconds_ < kSettleSeconds) return;
      if (turnsPlayed_ >= turnsWanted_) {
        Finish();
        return;
      }
      eng::Canvas* canvas = eng::Canvas::Main();
      const AimDrag drag = DragForAngle(ChooseAngle(), canvas ? canvas->screenSize() : eng::Vec2{540, 960});
      finger_.Press(*input_, drag);
      step_ = Step::Volley;
      break;
    }
    case Step::Volley: {
      const VolleyFinger::Progress progress = finger_.Step(*input_, player);
      if (progress.volleyStarted) ++turnsPlayed_;
      if (progress.speedUpToTap) tapper_.Tap(*progress.speedUpToTap);
      if (progress.ended && !tapper_.down()) {
        step_ = Step::Idle;
        idleSeconds_ = 0;
      }
      break;
    }
  }
}

}  // namespace game
