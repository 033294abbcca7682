#include <emscripten.h>

#include <memory>

#include "bench/BallStorm.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"

// The benchmark page's storm: balls kept flying over the classic field in the running game, so
// that its frames a second are measured with a known number in the air. Only the page's script
// calls these; the game never does.
namespace {
std::unique_ptr<benchsupport::BallStorm> gStorm;
}

extern "C" {

// Sets `count` balls flying over the classic screen's field; how many the pool gave (0 with no
// classic screen).
EMSCRIPTEN_KEEPALIVE int brickvolley_ball_storm(int count) {
  game::UIControl* control = game::UIControl::gUIControl;
  game::UIGame* screen = control ? control->uiGame.Get() : nullptr;
  game::Player* player = screen ? screen->mPlayer.Get() : nullptr;
  if (!player || !player->mGun.Get()) return 0;
  gStorm = std::make_unique<benchsupport::BallStorm>(*player, count);
  return gStorm->Count();
}

// Sends the storm's landed balls up again (once a frame, after the game's); the balls moving.
EMSCRIPTEN_KEEPALIVE int brickvolley_ball_storm_relaunch() {
  if (!gStorm) return 0;
  gStorm->Relaunch();
  return gStorm->Moving();
}

}
