#pragma once
// A storm of balls kept flying over the classic field, for the frame benchmarks (native and browser).
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "play/BallHandle.h"
#include "play/NewBall.h"
#include "play/Player.h"
#include "play/WidgetPool.h"
#include "ui/UIGame.h"

namespace benchsupport {

/// `count` balls taken from the pool and set flying at once over the field; a ball that lands
/// is sent up again from the open rows, so the count in the air stays the same.
class BallStorm {
 public:
  BallStorm(game::Player& player, int count) : player_(player) {
    for (int i = 0; i < count; ++i) {
      game::NewBall* ball = game::WidgetPool::Instance()->PopBall();
      if (!ball) break;
      balls_.emplace_back(ball);
      player.mShootedBalls.emplace_back(ball);  // the shooter sees a turn in progress
      Launch(*ball);
    }
  }
  [[nodiscard]] int Count() const { return static_cast<int>(balls_.size()); }
  /// Balls moving right now (the rest have just landed and wait for their relaunch).
  [[nodiscard]] int Moving() const {
    int n = 0;
    for (const auto& ball : balls_) n += ball && !ball->velocity().IsZero() ? 1 : 0;
    return n;
  }

  /// Sends the balls that landed since the last call up again.
  void Relaunch() {
    auto landed = std::move(landed_);
    landed_.clear();
    for (auto& ball : landed)
      if (ball) Launch(*ball);
  }

 private:
  void Launch(game::NewBall& ball) {
    eng::GameObject* gun = player_.mGun.Get();
    std::uniform_real_distribution<float> dx(-3.2f, 3.2f), dy(0.3f, 2.2f), angle(20, 160);
    const float a = angle(rng_) * eng::kDegToRad;
    ball.InitForNormal(gun, eng::Vec3{1, 1, 1}, eng::Vec2{std::cos(a), std::sin(a)} * 8, landing_);
    ball.SetType(game::UIGame::kClassicType);
    const eng::Vec3 base = gun->transform().position();
    ball.transform().SetPosition(eng::Vec3{base.x + dx(rng_), base.y + dy(rng_), base.z});
    ball.Shoot();
  }

  game::Player& player_;
  std::mt19937 rng_{20240601u};
  std::vector<game::BallHandle> balls_;
  std::vector<game::BallHandle> landed_;
  // One callback for the whole storm, as a shooter shares one with its volley.
  game::SharedCallback<game::NewBall*> landing_ = [this](game::NewBall* ball) { landed_.emplace_back(ball); };
};

}  // namespace benchsupport
