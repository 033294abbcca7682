#include "bots/VolleyFinger.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenClip.h"
#include "play/Player.h"

namespace game {

namespace {
constexpr int kHoldFrames = 12;          // the aim is held this long before the release
constexpr int kShotAcceptFrames = 40;    // a release that starts no volley within this is given up
constexpr float kSpeedUpReadyFill = 0.9f;
}  // namespace

void VolleyFinger::Press(eng::InputState& input, const AimDrag& drag) {
  input.InjectPointer(eng::PointerAction::Down, drag.start);
  end_ = drag.end;
  stage_ = Stage::Pressed;
  frames_ = 0;
}

VolleyFinger::Progress VolleyFinger::Step(eng::InputState& input, const Player* player) {
  Progress progress;
  ++frames_;
  switch (stage_) {
    case Stage::Pressed:
      input.InjectPointer(eng::PointerAction::Move, end_);
      stage_ = Stage::Dragged;
      frames_ = 0;
      break;
    case Stage::Dragged:
      if (frames_ < kHoldFrames) break;
      input.InjectPointer(eng::PointerAction::Up, end_);
      stage_ = Stage::Flying;
      frames_ = 0;
      counted_ = false;
      speedUpShown_ = false;
      break;
    case Stage::Flying: {
      const bool volley = player && (player->TurnInProgress() || !player->mBalls.empty());
      if (volley && !counted_) {
        counted_ = true;
        progress.volleyStarted = true;
      }
      // Tapped once it is ready and has come to rest in its place (on its way in it takes no tap).
      if (volley && !speedUpShown_ && player->mBtnSpeedUpImage &&
          player->mBtnSpeedUpImage->fillAmount() >= kSpeedUpReadyFill && player->mBtnSpeedUp &&
          player->mBtnSpeedUp->LetsTouch()) {
        progress.speedUpToTap = &player->mBtnSpeedUpImage->transform();
        speedUpShown_ = true;
      }
      progress.ended = counted_ ? !volley : frames_ > kShotAcceptFrames;
      break;
    }
  }
  return progress;
}

}  // namespace game
