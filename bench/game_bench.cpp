// The whole classic screen under load, headless: one turn of a 1,000-ball volley into a full
// field, fired and resolved through the real input path, and the frame cost (update and
// software render) with 2,000 balls in the air.
//
// Goals: a 1,000-ball turn resolves in under 1 s of wall time; a frame with 2,000 balls in
// flight (update + render) fits a 60 fps frame, 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Display.h"
#include "engine/platform/Painter.h"
#include "engine/platform/TextRenderer.h"
#include "engine/services/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRenderer.h"
#include "play/NewBall.h"
#include "play/WidgetPool.h"
#include "tests/support/ClassicRun.h"
#include "tests/support/SaveSandbox.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::IntGridRows;
using testsupport::ClassicRun;

constexpr int kVolleyBalls = 1000;
constexpr int kFlyingBalls = 2000;
constexpr int kFullFloors = 6;            // the oldest of six floors stands just above the warning row
constexpr int kBrickNumber = 9999;        // no brick breaks during a turn
constexpr int kMaxTurnFrames = 60 * 400;  // a turn that has not ended by then is a fault
constexpr double kTurnGoalSeconds = 1.0;
constexpr double kFrameGoalMs = 1000.0 / 60;

/// A saved field: cell codes and brick numbers, floor 0 the oldest.
struct Field {
  IntGridRows codes, values;
};

/// A field of `floors` floors; `filled(floor, column)` says where a brick stands.
template <class Filled>
Field MakeField(int floors, Filled filled) {
  Field field{IntGridRows(floors, game::IntRow(game::Board::kColumns, 0)),
              IntGridRows(floors, game::IntRow(game::Board::kColumns, 0))};
  for (int f = 0; f < floors; ++f)
    for (int c = 0; c < game::Board::kColumns; ++c)
      if (filled(f, c)) {
        field.codes[f][c] = 1;
        field.values[f][c] = kBrickNumber;
      }
  return field;
}

/// The app around the classic screen on a private store whose saved game is `field` with
/// `balls` balls (not a first game: no guide pauses the shooter). The screen is shown and
/// the field has slid into place.
class ClassicBench {
 public:
  ClassicBench(Field field, int balls) : field_(std::move(field)) {
    eng::Log::SetStderrEnabled(false);
    nlohmann::json user = {{"coins", 0}, {"bestScore", 0}, {"ballNum", balls}, {"boardList", field_.codes}};
    save_.Put("DataUserSave", user.dump());
    save_.Put("BoardValues", nlohmann::json(field_.values).dump());
    save_.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":3})");
    run_ = std::make_unique<ClassicRun>();
    run_->screen->Show(true);
    Settle();
  }
  ~ClassicBench() {
    run_.reset();
    eng::Log::SetStderrEnabled(true);
  }

  /// Rebuilds the saved field and the stock of balls, as at the start of the benchmark.
  void Reload(int balls) {
    run_->board().DestroyAllChild();
    run_->Frame();
    run_->board().StartNewGame(field_.codes, field_.values);
    run_->screen->mCurrentBallsNum = balls;
    run_->player().StarNewGame();
    Settle();
  }

  /// Presses at the screen's centre and drags towards `degrees` (the aim), holding before the
  /// release; returns the frames run, the last of which delivered the release.
  int AimAndRelease(float degrees) {
    const eng::Vec2 start{270, 480};  // input pixels, y down
    const eng::Vec2 end =
        start + eng::Vec2{std::cos(degrees * eng::kDegToRad), -std::sin(degrees * eng::kDegToRad)} * 200;
    run_->Pointer(eng::PointerAction::Down, start);
    run_->Frame();
    run_->Pointer(eng::PointerAction::Move, end);
    run_->Frames(3);
    run_->Pointer(eng::PointerAction::Up, end);
    run_->Frame();
    return 5;
  }

  /// Taps the speed-up button once its gauge is full, as a player would; true once tapped.
  bool TapSpeedUpWhenReady() {
    eng::Image* gauge = run_->player().mBtnSpeedUpImage.Get();
    if (!gauge || gauge->fillAmount() < 0.9f) return false;
    eng::Transform& t = gauge->transform();
    eng::Vec2 screen = eng::Camera::WorldToScreenPoint(eng::Vec3{t.TransformPoint(t.LocalRect().Center())});
    eng::Canvas* canvas = eng::Canvas::Main();
    eng::Vec2 at{screen.x, (canvas ? canvas->screenSize().y : 960) - screen.y};
    run_->Pointer(eng::PointerAction::Down, at);
    run_->Frame();
    run_->Pointer(eng::PointerAction::Up, at);
    return true;
  }

  ClassicRun& run() { return *run_; }

 private:
  void Settle() {
    run_->RunUntil([&] { return eng::Tweens().ActiveCount() == 0; }, 5);
    run_->Seconds(0.5f);
  }

  testsupport::SaveSandbox save_;
  Field field_;
  std::unique_ptr<ClassicRun> run_;
};

// ---- One turn of a 1,000-ball volley -------------------------------------------------------

/// From the press that aims to the next floor: every ball fired, landed and gathered.
void TurnOfOneThousandBalls(benchmark::State& state) {
  const bool speedUp = state.range(0) != 0;
  ClassicBench bench(MakeField(kFullFloors, [](int, int) { return true; }), kVolleyBalls);
  ClassicRun& run = bench.run();

  double gameSeconds = 0, frames = 0, worstWall = 0, fired = 0;
  bool tapped = false;
  for (auto _ : state) {
    bench.Reload(kVolleyBalls);
    const int floor = run.board().mCurrentFloorIndex;
    const double gameStart = run.scene.time().time;
    size_t mostFired = 0;
    tapped = false;
    const auto wallStart = Clock::now();
    int turnFrames = bench.AimAndRelease(60);
    while (run.board().mCurrentFloorIndex == floor && turnFrames < kMaxTurnFrames) {
      if (speedUp && !tapped) tapped = bench.TapSpeedUpWhenReady();
      run.Frame();
      ++turnFrames;
      mostFired = std::max(mostFired, run.player().mShootedBalls.size());
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    state.SetIterationTime(wall);
    if (run.board().mCurrentFloorIndex == floor || !run.player().mShootedBalls.empty() || !run.player().mBalls.empty())
      return state.SkipWithError("the turn did not end");
    worstWall = std::max(worstWall, wall);
    gameSeconds = run.scene.time().time - gameStart;
    frames = turnFrames;
    fired = static_cast<double>(mostFired);
  }
  if (speedUp && !tapped) return state.SkipWithError("the speed-up button never filled");
  state.counters["game_s"] = gameSeconds;
  state.counters["frames"] = frames;
  state.counters["most_in_flight"] = fired;
  state.counters["worst_us_per_frame"] = worstWall / frames * 1e6;
  state.counters["goal_s"] = kTurnGoalSeconds;
  state.counters["goal_met"] = worstWall < kTurnGoalSeconds ? 1 : 0;
  std::printf("[game_bench] 1000-ball turn%s: %.3f s wall (worst), %.1f s game time, %.0f frames (goal < %.1f s)\n",
              speedUp ? " (speed x2)" : "", worstWall, gameSeconds, frames, kTurnGoalSeconds);
}
BENCHMARK(TurnOfOneThousandBalls)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("speedup")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// ---- Frames with 2,000 balls in the air ----------------------------------------------------

/// The classic screen drawn offscreen on the headless software renderer, as the host draws it.
class OffscreenFrame {
 public:
  OffscreenFrame() {
    if (!display_.Open({.headless = true})) return;
    painter_ = std::make_unique<eng::Painter>(display_.Renderer());
    text_ = std::make_unique<eng::TextRenderer>(*painter_);
  }
  [[nodiscard]] bool Ready() const { return painter_ && text_; }
  void Render(eng::Scene& scene) {
    display_.BeginFrame(eng::Color::FromHex("#101522"));
    painter_->ResetState();
    if (eng::Canvas* canvas = eng::Canvas::Main()) {
      eng::DrawContext ctx{*painter_, *text_, *canvas};
      eng::RenderTree(scene.root(), ctx);
    }
    display_.EndFrame();
  }

 private:
  eng::Display display_;
  std::unique_ptr<eng::Painter> painter_;
  std::unique_ptr<eng::TextRenderer> text_;
};

/// 2,000 balls taken from the pool and set flying at once over a field of scattered bricks; a
/// ball that lands is sent up again from the open rows, so the count in the air stays at 2,000.
class BallStorm {
 public:
  explicit BallStorm(ClassicRun& run) : run_(run) {
    game::Player& player = run.player();
    for (int i = 0; i < kFlyingBalls; ++i) {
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
    eng::GameObject* gun = run_.player().mGun.Get();
    std::uniform_real_distribution<float> dx(-3.2f, 3.2f), dy(0.3f, 2.2f), angle(20, 160);
    const float a = angle(rng_) * eng::kDegToRad;
    eng::Handle<game::NewBall> self = &ball;
    ball.InitForNormal(gun, eng::Vec3{1, 1, 1}, eng::Vec2{std::cos(a), std::sin(a)} * 8,
                       [this, self](game::NewBall*) { landed_.push_back(self); });
    ball.SetType(game::UIGame::kClassicType);
    const eng::Vec3 base = gun->transform().position();
    ball.transform().SetPosition(eng::Vec3{base.x + dx(rng_), base.y + dy(rng_), base.z});
    ball.Shoot();
  }

  ClassicRun& run_;
  std::mt19937 rng_{20240601u};
  std::vector<eng::Handle<game::NewBall>> balls_;
  std::vector<eng::Handle<game::NewBall>> landed_;
};

void FrameWithTwoThousandBalls(benchmark::State& state, bool update) {
  // Bricks on every other cell of every other floor: the balls fly through the open columns.
  ClassicBench bench(MakeField(kFullFloors, [](int f, int c) { return f % 2 == 0 && c % 2 == 0; }), 1);
  ClassicRun& run = bench.run();
  OffscreenFrame frame;
  if (!frame.Ready()) return state.SkipWithError("no headless display");
  BallStorm balls(run);
  if (balls.Count() < kFlyingBalls) return state.SkipWithError("the pool gave too few balls");
  for (int i = 0; i < 30; ++i) {  // spread out of their launch pattern
    run.Frame();
    balls.Relaunch();
  }

  double totalMs = 0, worstMs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (update) run.Frame();
    frame.Render(run.scene);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    totalMs += ms;
    worstMs = std::max(worstMs, ms);
    balls.Relaunch();  // outside the frame: the storm's upkeep, not the game's
    state.SetIterationTime(ms / 1000);
  }
  const double meanMs = totalMs / static_cast<double>(state.iterations());
  state.counters["balls"] = balls.Count();
  state.counters["moving"] = balls.Moving();
  state.counters["mean_ms"] = meanMs;
  state.counters["worst_ms"] = worstMs;
  state.counters["goal_ms"] = kFrameGoalMs;
  if (update) state.counters["goal_met"] = meanMs < kFrameGoalMs ? 1 : 0;
  std::printf("[game_bench] %d balls in flight, %s: %.2f ms per frame mean, %.2f ms worst\n", balls.Count(),
              update ? "update + render" : "render only", meanMs, worstMs);
}

void FrameUpdateAndRender(benchmark::State& state) { FrameWithTwoThousandBalls(state, true); }
void FrameRenderOnly(benchmark::State& state) { FrameWithTwoThousandBalls(state, false); }
BENCHMARK(FrameUpdateAndRender)->UseManualTime()->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameRenderOnly)->UseManualTime()->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
