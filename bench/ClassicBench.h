#pragma once
// The classic screen headless for the benchmarks: a saved field, the app around it, and helpers
// to tap the speed-up button and to draw offscreen (bench/BallStorm.h keeps a storm of balls flying).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <time.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRenderer.h"
#include "bench/BallStorm.h"
#include "play/NewBall.h"
#include "play/Speaker.h"
#include "play/WidgetPool.h"
#include "tests/support/ClassicRun.h"
#include "tests/support/OffscreenDisplay.h"
#include "tests/support/SaveSandbox.h"

namespace benchsupport {

using Clock = std::chrono::steady_clock;
using game::IntGridRows;
using testsupport::ClassicRun;

inline constexpr int kFullFloors = 6;      // the oldest of six floors stands just above the warning row
inline constexpr int kBrickNumber = 9999;  // no brick breaks during a turn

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

inline Field FullField() {
  return MakeField(kFullFloors, [](int, int) { return true; });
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
    (void)game::Speaker::Instance();  // made by the app's start-up before any game, as it applies the music setting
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

/// Processor time of this thread so far, in milliseconds.
inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

/// What one whole turn cost: from the release to the next floor.
struct TurnCost {
  double wallSeconds = 0;
  double gameSeconds = 0;
  int frames = 0;
  double worstFrameMs = 0;       // the slowest frame's update, the release frame included
  double worstFrameCpuMs = 0;    // the most processor time a frame took (no waiting on the disk)
  double worstBeforeLastMs = 0;  // the slowest frame before the one that asks for the next floor
  bool worstIsLast = false;      // the slowest frame asked for the next floor (and saved the board)
  double releaseFrameMs = 0;     // the frame that delivered the release
  size_t mostInFlight = 0;
  bool ended = false;
  bool tapped = false;
};

/// Plays one turn of `balls` balls aimed at 60°, timing every frame; `eachFrame` runs after
/// every frame, outside the timing.
template <class EachFrame>
TurnCost PlayTimedTurn(ClassicBench& bench, int balls, bool speedUp, int maxFrames, EachFrame&& eachFrame) {
  ClassicRun& run = bench.run();
  bench.Reload(balls);
  const int floor = run.board().mCurrentFloorIndex;
  const double gameStart = run.scene.time().time;
  TurnCost cost;
  run.Fire(60);  // the release comes with the first timed frame
  const auto wallStart = Clock::now();
  while (run.board().mCurrentFloorIndex == floor && cost.frames < maxFrames) {
    if (speedUp && !cost.tapped) cost.tapped = bench.TapSpeedUpWhenReady();
    const auto frameStart = Clock::now();
    const double cpuStart = ThreadCpuMs();
    run.Frame();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
    const double cpuMs = ThreadCpuMs() - cpuStart;
    if (cost.frames == 0) cost.releaseFrameMs = ms;
    if (ms > cost.worstFrameMs) {
      cost.worstFrameMs = ms;
      cost.worstIsLast = run.board().mCurrentFloorIndex != floor;
    }
    cost.worstFrameCpuMs = std::max(cost.worstFrameCpuMs, cpuMs);
    if (run.board().mCurrentFloorIndex == floor) cost.worstBeforeLastMs = std::max(cost.worstBeforeLastMs, ms);
    ++cost.frames;
    cost.mostInFlight = std::max(cost.mostInFlight, run.player().mShootedBalls.size());
    eachFrame();
  }
  cost.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
  cost.gameSeconds = run.scene.time().time - gameStart;
  cost.ended = run.board().mCurrentFloorIndex != floor && run.player().mShootedBalls.empty() &&
               run.player().mBalls.empty();
  return cost;
}

/// The classic screen drawn offscreen on the headless software renderer, as the host draws it.
class OffscreenFrame {
 public:
  explicit OffscreenFrame(eng::Vec2 pixels = {540, 960}) : pixels_(pixels), offscreen_(pixels) {}
  [[nodiscard]] bool Ready() const { return offscreen_.Opened(); }
  bool Save(const std::string& path) { return offscreen_.display().SaveScreenshot(path); }
  void Render(eng::Scene& scene) {
    offscreen_.display().BeginKeptFrame();
    offscreen_.painter().BeginFrame(eng::Color::FromHex("#101522"));
    if (eng::Canvas* canvas = eng::Canvas::Main()) {
      if (canvas->screenSize() != pixels_) canvas->Fit(pixels_);  // as the host fits it to its window
      eng::DrawContext ctx{offscreen_.painter(), offscreen_.text(), *canvas};
      eng::RenderTree(scene.root(), ctx);
    }
    offscreen_.painter().EndFrame();
    offscreen_.display().EndFrame();
  }

 private:
  eng::Vec2 pixels_;
  testsupport::OffscreenDisplay offscreen_;
};

/// Resident memory of this process right now, in bytes.
inline double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

}  // namespace benchsupport
