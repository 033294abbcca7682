// A long game brought back on screen, headless: the classic screen shown with a saved field of
// 5,000 floors (a brick in every cell but one per floor) or a new game from the checkpoint at
// floor 5,000, timed from the screen's Show to the first frame that draws the built field; then
// the worst frame of the field's slide into place.
//
// Goal: either is on screen within 1 s of wall time, and the cost grows in proportion to the floors.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"
#include "tests/support/ClassicRun.h"
#include "tests/support/SaveSandbox.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kOnScreenGoalSeconds = 1.0;
constexpr int kSlideFrames = 60;  // the field's slide into place takes 0.8 s

/// The store a player of `floors` floors leaves behind: a saved board of that many floors when
/// `resumed`, otherwise no board and the checkpoint at that floor.
void SeedLongGame(testsupport::SaveSandbox& save, int floors, bool resumed) {
  nlohmann::json codes = nlohmann::json::array(), values = nlohmann::json::array();
  if (resumed) {
    for (int f = 0; f < floors; ++f) {
      nlohmann::json row = nlohmann::json::array(), rowValues = nlohmann::json::array();
      for (int c = 0; c < game::Board::kColumns; ++c) {
        const bool brick = c != f % game::Board::kColumns;
        row.push_back(brick ? 1 : 0);
        rowValues.push_back(brick ? f + 1 : 0);
      }
      codes.push_back(row);
      values.push_back(rowValues);
    }
  }
  nlohmann::json user = {{"coins", 0}, {"bestScore", floors}, {"ballNum", floors}, {"boardList", codes}};
  save.Put("DataUserSave", user.dump());
  save.Put("BoardValues", values.dump());
  save.Put("CheckPoint", std::to_string(resumed ? 1 : floors));
  save.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":3})");
}

/// Show to the first frame after the game has started on the built field.
void LongGameOnScreen(benchmark::State& state) {
  const int floors = static_cast<int>(state.range(0));
  const bool resumed = state.range(1) != 0;
  eng::Log::SetStderrEnabled(false);
  double worst = 0, worstSlideFrame = 0;
  for (auto _ : state) {
    testsupport::SaveSandbox save;
    SeedLongGame(save, floors, resumed);
    auto run = std::make_unique<testsupport::ClassicRun>();
    const auto start = Clock::now();
    run->screen->Show(true);
    const bool built = run->RunUntil(
        [&] { return static_cast<int>(run->board().mBoardBrickList.size()) == floors; }, 5);
    run->Frame();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(wall);
    if (!built) {
      eng::Log::SetStderrEnabled(true);
      return state.SkipWithError("the saved field was not built");
    }
    worst = std::max(worst, wall);
    for (int frame = 0; frame < kSlideFrames; ++frame) {
      const auto frameStart = Clock::now();
      run->Frame();
      worstSlideFrame = std::max(worstSlideFrame, std::chrono::duration<double>(Clock::now() - frameStart).count());
    }
    run.reset();
  }
  eng::Log::SetStderrEnabled(true);
  state.counters["floors"] = floors;
  state.counters["goal_s"] = kOnScreenGoalSeconds;
  state.counters["goal_met"] = worst < kOnScreenGoalSeconds ? 1 : 0;
  state.counters["worst_slide_frame_ms"] = worstSlideFrame * 1e3;
  std::printf("[saved_field_bench] %s at floor %d: %.3f s wall (worst) to the first frame (goal < %.1f s); "
              "worst frame of the slide %.1f ms\n",
              resumed ? "saved game resumed" : "new game from the checkpoint", floors, worst, kOnScreenGoalSeconds,
              worstSlideFrame * 1e3);
}
BENCHMARK(LongGameOnScreen)
    ->Args({1000, 1})
    ->Args({5000, 1})
    ->Args({5000, 0})
    ->ArgNames({"floors", "resumed"})
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
