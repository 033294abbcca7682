// The whole classic screen under load, headless, through the real input path: whole turns of
// 1,000 and 10,000 balls into a full field, fast-volley turns of 1,000, 10,000 and 50,000 balls
// with the memory a ball in flight takes, and frames (update and software render) with
// 8,000, 32,000 and 100,000 balls in the air and with none, at 540 x 960 and at 1080 x 1920.
// Every figure is printed beside its goal at the end.
//
// Goals: a 1,000-ball turn in under 0.15 s and a 10,000-ball turn in under 1.5 s of wall time,
// no frame of the 10,000-ball turn over 2 ms of update; a 50,000-ball fast-volley turn within
// 1.3x the cost a ball of the 10,000-ball one; at most 200 bytes a ball in flight beyond its
// slot in the physics world; update + render under 16.7 ms with
// any number of balls in flight at either size (above all 32,000 at 540 x 960 and 8,000 at
// 1080 x 1920) and under 2.5 ms with none; the update's cost per ball in flight at
// most 3x the physics world step's cost per ball, measured here on the benchmark field.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/ClassicBench.h"
#include "engine/physics/PhysicsWorld.h"
#include "save/DataFastVolleys.h"

namespace {

using namespace benchsupport;

constexpr int kMaxTurnFrames = 60 * 2400;  // a turn that has not ended by then is a fault
constexpr int kStormBalls = 8000;
constexpr int kFrameBalls[] = {1000, 5000, kStormBalls, 32000, 100000};  // 1,000 and 5,000 beside the browser's
constexpr int kSmallFrameWidth = 540, kLargeFrameWidth = 1080;  // 540 x 960 and 1080 x 1920
constexpr int kFrameWidths[] = {kSmallFrameWidth, kLargeFrameWidth};
constexpr double kFrameGoalMs = 1000.0 / 60;
constexpr double kStaticFrameGoalMs = 2.5;
constexpr double kTurnFrameGoalMs = 2;
constexpr double kPerBallGoalRatio = 3;
constexpr double kFastScalingGoal = 1.3;   // a 50,000-ball turn's cost a ball over a 10,000-ball one's
constexpr double kBytesPerBallGoal = 200;  // heap a ball in flight takes beyond its physics slot
constexpr int kFastReferenceBalls = 10000;
constexpr int kFastBigBalls = 50000;

double TurnGoalSeconds(int balls) { return balls * 0.15 / 1000; }

struct TurnFigures {
  double worstWall = 0, worstFrameMs = 0, worstFrameCpuMs = 0, worstBeforeLastMs = 0, releaseFrameMs = 0;
  double gameSeconds = 0;
  bool worstIsLast = false;
  int frames = 0;
  size_t mostInFlight = 0;
};
std::map<std::pair<int, bool>, TurnFigures> gTurns;
enum class FrameMode { UpdateAndRender, UpdateOnly, RenderOnly };
/// A frame's measures: the balls in flight and the offscreen picture's width (its height is 16:9 to it).
struct FrameKey {
  int balls = 0, width = 0;
  FrameMode mode = FrameMode::UpdateAndRender;
  auto operator<=>(const FrameKey&) const = default;
};
std::map<FrameKey, double> gFrameMs;  // mean ms
double gWorldNsPerBall = 0;

struct FastFigures {
  double wall = 0, worstFrameCpuMs = 0, gameSeconds = 0;
  size_t mostInFlight = 0;
  double bytesPerBall = 0;  // heap at the turn's peak over the idle game's, a ball in flight
};
std::map<int, FastFigures> gFast;

double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

// ---- Whole turns ---------------------------------------------------------------------------

void Turn(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const bool speedUp = state.range(1) != 0;
  ClassicBench bench(FullField(), balls);
  TurnFigures figures;
  for (auto _ : state) {
    TurnCost cost = PlayTimedTurn(bench, balls, speedUp, kMaxTurnFrames, [] {});
    state.SetIterationTime(cost.wallSeconds);
    if (!cost.ended) return state.SkipWithError("the turn did not end");
    if (speedUp && !cost.tapped) return state.SkipWithError("the speed-up button never filled");
    figures.worstWall = std::max(figures.worstWall, cost.wallSeconds);
    if (cost.worstFrameMs > figures.worstFrameMs) {
      figures.worstFrameMs = cost.worstFrameMs;
      figures.worstIsLast = cost.worstIsLast;
    }
    figures.worstFrameCpuMs = std::max(figures.worstFrameCpuMs, cost.worstFrameCpuMs);
    figures.worstBeforeLastMs = std::max(figures.worstBeforeLastMs, cost.worstBeforeLastMs);
    figures.releaseFrameMs = std::max(figures.releaseFrameMs, cost.releaseFrameMs);
    figures.gameSeconds = cost.gameSeconds;
    figures.frames = cost.frames;
    figures.mostInFlight = cost.mostInFlight;
  }
  gTurns[{balls, speedUp}] = figures;
  state.counters["game_s"] = figures.gameSeconds;
  state.counters["frames"] = figures.frames;
  state.counters["most_in_flight"] = static_cast<double>(figures.mostInFlight);
  state.counters["worst_frame_ms"] = figures.worstFrameMs;
  state.counters["worst_frame_cpu_ms"] = figures.worstFrameCpuMs;
  state.counters["release_frame_ms"] = figures.releaseFrameMs;
}

/// A whole turn with fast volleys on (the whole stock within ten seconds), on a fresh app so
/// that the balls it takes are made during the turn and the heap it grows by is theirs.
void FastTurn(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  FastFigures figures;
  for (auto _ : state) {
    ClassicBench bench(FullField(), balls);
    game::DataFastVolleys::Instance()->SetOn(true);
    malloc_trim(0);
    const double idleHeap = HeapInUse();
    double peakHeap = idleHeap;
    TurnCost cost = PlayTimedTurn(bench, balls, false, kMaxTurnFrames, [&] { peakHeap = std::max(peakHeap, HeapInUse()); });
    state.SetIterationTime(cost.wallSeconds);
    if (!cost.ended) return state.SkipWithError("the turn did not end");
    figures.wall = std::max(figures.wall, cost.wallSeconds);
    figures.worstFrameCpuMs = std::max(figures.worstFrameCpuMs, cost.worstFrameCpuMs);
    figures.gameSeconds = cost.gameSeconds;
    figures.mostInFlight = cost.mostInFlight;
    if (cost.mostInFlight > 0) figures.bytesPerBall = (peakHeap - idleHeap) / static_cast<double>(cost.mostInFlight);
  }
  gFast[balls] = figures;
  state.counters["us_per_ball"] = figures.wall * 1e6 / balls;
  state.counters["most_in_flight"] = static_cast<double>(figures.mostInFlight);
  state.counters["bytes_per_ball"] = figures.bytesPerBall;
}

// ---- Frames --------------------------------------------------------------------------------

void Frame(benchmark::State& state, FrameMode mode) {
  const int balls = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1));
  // Bricks on every other cell of every other floor: the balls fly through the open columns.
  ClassicBench bench(MakeField(kFullFloors, [](int f, int c) { return f % 2 == 0 && c % 2 == 0; }), 1);
  ClassicRun& run = bench.run();
  OffscreenFrame frame({static_cast<float>(width), static_cast<float>(width * 16 / 9)});
  if (!frame.Ready()) return state.SkipWithError("no headless display");
  BallStorm storm(run.player(), balls);
  if (storm.Count() < balls) return state.SkipWithError("the pool gave too few balls");
  for (int i = 0; i < 30; ++i) {  // spread out of their launch pattern
    run.Frame();
    frame.Render(run.scene);
    storm.Relaunch();
  }
  // BV_FRAME_SHOTS=DIR keeps a picture of each frame benchmark's field, to look at.
  if (const char* dir = std::getenv("BV_FRAME_SHOTS"); dir && mode == FrameMode::UpdateAndRender)
    frame.Save(std::string(dir) + "/frame-" + std::to_string(balls) + "-" + std::to_string(width) + ".png");
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (mode != FrameMode::RenderOnly) run.Frame();
    // Alone, the render would find the last frame's draws and keep its picture: it is drawn in full.
    if (mode == FrameMode::RenderOnly) eng::Painter::NoteTextureChange();
    if (mode != FrameMode::UpdateOnly) frame.Render(run.scene);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    totalMs += ms;
    storm.Relaunch();  // outside the frame: the storm's upkeep, not the game's
    state.SetIterationTime(ms / 1000);
  }
  const double meanMs = totalMs / static_cast<double>(state.iterations());
  gFrameMs[{balls, width, mode}] = meanMs;
  state.counters["balls"] = storm.Count();
  state.counters["moving"] = storm.Moving();
  state.counters["mean_ms"] = meanMs;
}

// ---- The physics world alone, for the per-ball reference -------------------------------------

/// The world step on a field like the game's (63 bricks, three walls, a floor) with `balls`
/// balls at the game's speed; nanoseconds per ball and step.
void WorldStep(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  eng::PhysicsWorld world;
  auto box = [&](float cx, float cy, float hx, float hy) {
    eng::ColliderDef def;
    def.halfExtents = {hx, hy};
    def.transform.position = {cx, cy};
    (void)world.CreateCollider(def);
  };
  box(-3.55f, 6, 0.05f, 6.1f);
  box(3.55f, 6, 0.05f, 6.1f);
  box(0, 12.05f, 3.6f, 0.05f);
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 7; ++col) box(-3.0f + col, 2.5f + row, 0.45f, 0.45f);
  eng::ColliderDef floor;
  floor.shape = eng::ColliderShape::Edge;
  floor.edgeStart = {-3.6f, 0};
  floor.edgeEnd = {3.6f, 0};
  (void)world.CreateCollider(floor);
  std::mt19937 rng(20240501u);
  std::uniform_real_distribution<float> x(-3.3f, 3.3f), y(0.3f, 1.8f), angle(0, 6.2831853f);
  for (int i = 0; i < balls; ++i) {
    eng::BallDef def;
    def.radius = 0.12f;
    def.position = {x(rng), y(rng)};
    const float a = angle(rng);
    def.velocity = eng::Vec2{std::cos(a), std::sin(a)} * 8;
    def.angularVelocity = 360;
    (void)world.CreateBall(def);
  }
  const auto start = Clock::now();
  for (auto _ : state) {
    world.Step(0.02f);
    benchmark::DoNotOptimize(world.Events().size());
  }
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  gWorldNsPerBall = ns / static_cast<double>(state.iterations()) / balls;
  state.counters["ns_per_ball"] = gWorldNsPerBall;
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

void PrintSummary() {
  std::printf("\n[game_bench] figure                                   ours        goal      \n");
  for (const auto& [key, t] : gTurns) {
    const auto [balls, speedUp] = key;
    const double goal = TurnGoalSeconds(balls);
    std::printf("[game_bench] %5d-ball turn%-12s wall (worst)  %8.3f s  < %6.3f s  %s  (%d frames, %.1f s game time, "
                "%zu most in flight)\n",
                balls, speedUp ? " (speed x2)" : "", t.worstWall, goal, Verdict(t.worstWall < goal), t.frames,
                t.gameSeconds, t.mostInFlight);
    std::printf("[game_bench] %5d-ball turn%-12s worst frame   %8.3f ms < %6.3f ms %s  (%s; release frame %.3f ms, "
                "every frame before the next floor's %.3f ms, most processor time in a frame %.3f ms)\n",
                balls, speedUp ? " (speed x2)" : "", t.worstFrameMs, kTurnFrameGoalMs,
                Verdict(t.worstFrameMs < kTurnFrameGoalMs),
                t.worstIsLast ? "the frame that asks for the next floor and saves the board" : "within the turn",
                t.releaseFrameMs, t.worstBeforeLastMs, t.worstFrameCpuMs);
  }
  for (const auto& [balls, f] : gFast)
    std::printf("[game_bench] %5d-ball fast-volley turn, wall    %8.3f s  (%.1f us a ball, %.1f s game time, %zu most in "
                "flight, most processor time in a frame %.2f ms)\n",
                balls, f.wall, f.wall * 1e6 / balls, f.gameSeconds, f.mostInFlight, f.worstFrameCpuMs);
  auto usPerBall = [](int balls) {
    auto it = gFast.find(balls);
    return it == gFast.end() ? 0.0 : it->second.wall * 1e6 / balls;
  };
  if (usPerBall(kFastReferenceBalls) > 0 && usPerBall(kFastBigBalls) > 0) {
    const double ratio = usPerBall(kFastBigBalls) / usPerBall(kFastReferenceBalls);
    std::printf("[game_bench] %d-ball fast turn's cost a ball     %8.2fx <= %5.2fx  %s  (of the %d-ball turn's)\n",
                kFastBigBalls, ratio, kFastScalingGoal, Verdict(ratio <= kFastScalingGoal), kFastReferenceBalls);
  }
  if (auto it = gFast.find(kFastBigBalls); it != gFast.end()) {
    const double slot = static_cast<double>(eng::PhysicsWorld::BallSlotBytes());
    const double beyond = it->second.bytesPerBall - slot;
    std::printf("[game_bench] heap a ball in flight, beyond its slot %7.0f B  <= %5.0f B   %s  (%.0f B in all, the "
                "physics slot %.0f B)\n",
                beyond, kBytesPerBallGoal, Verdict(beyond <= kBytesPerBallGoal), it->second.bytesPerBall, slot);
  }
  auto frameMs = [](int balls, FrameMode mode, int width = kSmallFrameWidth) {
    auto it = gFrameMs.find({balls, width, mode});
    return it == gFrameMs.end() ? 0.0 : it->second;
  };
  for (int width : kFrameWidths) {
    const int height = width * 16 / 9;
    for (int balls : kFrameBalls) {
      if (!gFrameMs.contains({balls, width, FrameMode::UpdateAndRender})) continue;
      const double ms = frameMs(balls, FrameMode::UpdateAndRender, width);
      std::printf("[game_bench] %6d balls in flight, %4dx%-4d      %8.2f ms < %6.1f ms %s", balls, width, height, ms,
                  kFrameGoalMs, Verdict(ms < kFrameGoalMs));
      if (gFrameMs.contains({balls, width, FrameMode::RenderOnly}))
        std::printf("  (update %.2f, render %.2f)", frameMs(balls, FrameMode::UpdateOnly, width),
                    frameMs(balls, FrameMode::RenderOnly, width));
      std::printf("\n");
    }
    if (!gFrameMs.contains({0, width, FrameMode::UpdateAndRender})) continue;
    const double still = frameMs(0, FrameMode::UpdateAndRender, width);
    std::printf("[game_bench] static frame, %4dx%-4d             %8.2f ms < %6.1f ms %s", width, height, still,
                kStaticFrameGoalMs, Verdict(still < kStaticFrameGoalMs));
    if (gFrameMs.contains({0, width, FrameMode::RenderOnly}))
      std::printf("  (update %.2f, render %.2f)", frameMs(0, FrameMode::UpdateOnly, width),
                  frameMs(0, FrameMode::RenderOnly, width));
    std::printf("\n");
  }
  // Only a run that measured both update frames and the world step can say anything here (a filtered run may not).
  if (!gFrameMs.contains({kStormBalls, kSmallFrameWidth, FrameMode::UpdateOnly}) ||
      !gFrameMs.contains({0, kSmallFrameWidth, FrameMode::UpdateOnly}) || gWorldNsPerBall <= 0)
    return;
  const double perBallNs =
      (frameMs(kStormBalls, FrameMode::UpdateOnly) - frameMs(0, FrameMode::UpdateOnly)) * 1e6 / kStormBalls;
  std::printf("[game_bench] update per ball in flight          %8.0f ns <= %5.0f ns %s  (%.1fx the world step's %.0f ns a "
              "ball)\n",
              perBallNs, kPerBallGoalRatio * gWorldNsPerBall, Verdict(perBallNs <= kPerBallGoalRatio * gWorldNsPerBall),
              gWorldNsPerBall > 0 ? perBallNs / gWorldNsPerBall : 0.0, gWorldNsPerBall);
}

}  // namespace

int main(int argc, char** argv) {
  for (auto [balls, speedUp, iterations] : {std::tuple{1000, 0, 3}, std::tuple{1000, 1, 3}, std::tuple{10000, 0, 1}})
    benchmark::RegisterBenchmark("Turn", Turn)
        ->Args({balls, speedUp})
        ->ArgNames({"balls", "speedup"})
        ->UseManualTime()
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
  for (int balls : {1000, kFastReferenceBalls, kFastBigBalls})
    benchmark::RegisterBenchmark("FastTurn", FastTurn)
        ->Arg(balls)
        ->ArgName("balls")
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  auto frame = [](const char* name, FrameMode mode, int balls, int width) {
    benchmark::RegisterBenchmark(name, Frame, mode)
        ->Args({balls, width})
        ->ArgNames({"balls", "width"})
        ->UseManualTime()
        ->Iterations(balls > kStormBalls ? 60 : 240)
        ->Unit(benchmark::kMillisecond);
  };
  for (int balls : {0, kStormBalls}) {  // the update's and the render's shares, and the cost a ball
    frame("FrameUpdateOnly", FrameMode::UpdateOnly, balls, kSmallFrameWidth);
    frame("FrameRenderOnly", FrameMode::RenderOnly, balls, kSmallFrameWidth);
  }
  for (int width : kFrameWidths) {
    frame("FrameUpdateAndRender", FrameMode::UpdateAndRender, 0, width);
    for (int balls : kFrameBalls) frame("FrameUpdateAndRender", FrameMode::UpdateAndRender, balls, width);
  }
  benchmark::RegisterBenchmark("WorldStep", WorldStep)->Arg(kStormBalls)->ArgName("balls")->Iterations(500)->Unit(
      benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
