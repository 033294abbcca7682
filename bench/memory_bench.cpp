// Memory of a large volley, headless through the real input path: the heap taken per ball of
// the stock, and the resident memory at the peak of a 10,000-ball turn beside the idle game's.
// Run on its own: resident memory is the whole process's.
//
// Goals: under 200 bytes a ball of stock; the turn's peak within 5 MB of the idle game's.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>

#include "bench/ClassicBench.h"

namespace {

using namespace benchsupport;

constexpr int kStock = 10000;
constexpr int kMaxTurnFrames = 60 * 2400;
constexpr double kBytesPerBallGoal = 200;
constexpr double kPeakGoalBytes = 5.0 * 1024 * 1024;
constexpr double kMiB = 1024.0 * 1024.0;

double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

struct Figures {
  double idleResident = 0, peakResident = 0;
  double idleHeap = 0, peakHeap = 0;
  bool ended = false;
} gFigures;

void TenThousandBallTurn(benchmark::State& state) {
  ClassicBench bench(FullField(), kStock);
  for (auto _ : state) {
    bench.Reload(kStock);
    malloc_trim(0);
    gFigures.idleResident = gFigures.peakResident = ResidentBytes();
    gFigures.idleHeap = gFigures.peakHeap = HeapInUse();
    TurnCost cost = PlayTimedTurn(bench, kStock, false, kMaxTurnFrames, [] {
      gFigures.peakResident = std::max(gFigures.peakResident, ResidentBytes());
      gFigures.peakHeap = std::max(gFigures.peakHeap, HeapInUse());
    });
    gFigures.ended = cost.ended;
    state.SetIterationTime(cost.wallSeconds);
  }
  state.counters["idle_rss_MiB"] = gFigures.idleResident / kMiB;
  state.counters["peak_rss_MiB"] = gFigures.peakResident / kMiB;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("TenThousandBallTurn", TenThousandBallTurn)
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const Figures& f = gFigures;
  const double perBall = (f.peakHeap - f.idleHeap) / kStock;
  const double rise = f.peakResident - f.idleResident;
  std::printf("\n[memory_bench] figure                                   ours          goal\n");
  std::printf("[memory_bench] heap per ball of stock (turn's peak)  %9.0f B   < %5.0f B   %s\n", perBall, kBytesPerBallGoal,
              perBall < kBytesPerBallGoal ? "met" : "NOT MET");
  std::printf("[memory_bench] resident rise over the idle game      %9.2f MiB < %5.2f MiB %s  (idle %.1f MiB, peak %.1f "
              "MiB)%s\n",
              rise / kMiB, kPeakGoalBytes / kMiB, rise < kPeakGoalBytes ? "met" : "NOT MET", f.idleResident / kMiB,
              f.peakResident / kMiB, f.ended ? "" : "  THE TURN DID NOT END");
  return 0;
}
