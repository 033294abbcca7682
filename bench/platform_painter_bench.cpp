// Drawing cost of a busy frame on the headless software renderer: a volley of balls one at a
// time and as one batch written straight into the frame, the brick plates with their numbers
// (cached runs tinted per draw, or glyph atlases straight into the frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Display.h"
#include "engine/platform/Painter.h"
#include "engine/platform/TextRenderer.h"

namespace {

constexpr int kBalls = 2000;
constexpr int kBricks = 63;

struct Frame {
  explicit Frame(bool straight = false, int width = 540, int height = 960) {
    if (!display.Open({.width = width, .height = height, .headless = true})) return;
    painter = std::make_unique<eng::Painter>(display.Renderer(), straight ? display.SoftwareFrame() : nullptr);
    text = std::make_unique<eng::TextRenderer>(*painter);
  }
  eng::Display display;
  std::unique_ptr<eng::Painter> painter;
  std::unique_ptr<eng::TextRenderer> text;
};

eng::Rect BrickRect(int i) { return {10.0f + (i % 7) * 75.0f, 80.0f + (i / 7) * 75.0f, 70, 70}; }

void BM_VolleyOfBalls(benchmark::State& state) {
  Frame frame;
  if (!frame.painter) return state.SkipWithError("no headless display");
  int tick = 0;
  for (auto _ : state) {
    frame.display.BeginFrame(eng::Color::FromHex("#1E2A44"));
    for (int i = 0; i < kBalls; ++i) {
      const float x = 20.0f + static_cast<float>((i * 37 + tick) % 500);
      const float y = 20.0f + static_cast<float>((i * 53) % 900);
      frame.painter->FillCircle({x, y}, 8, eng::colors::kWhite);
    }
    frame.display.EndFrame();
    ++tick;
  }
  state.SetItemsProcessed(state.iterations() * kBalls);
}
BENCHMARK(BM_VolleyOfBalls)->Unit(benchmark::kMillisecond);

/// A volley of `balls` balls of the game's size at 1080 x 1920 (12 pixels), in one batch.
void BM_VolleyBatchStraight(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  Frame frame(true, 1080, 1920);
  if (!frame.painter) return state.SkipWithError("no headless display");
  std::vector<eng::Disc> discs(balls);
  int tick = 0;
  for (auto _ : state) {
    frame.display.BeginFrame(eng::Color::FromHex("#1E2A44"));
    for (int i = 0; i < balls; ++i)
      discs[i] = {{20.0f + static_cast<float>((i * 37 + tick) % 1040), 20.0f + static_cast<float>((i * 53) % 1880)},
                  12, eng::colors::kWhite};
    frame.painter->FillDiscs(discs);
    frame.display.EndFrame();
    ++tick;
  }
  state.SetItemsProcessed(state.iterations() * balls);
}
BENCHMARK(BM_VolleyBatchStraight)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

/// Frames of brick plates with their numbers in `style`; every tenth brick changes its number each
/// frame, as bricks do when balls hit them.
void DrawBrickFrames(benchmark::State& state, Frame& frame, const eng::TextStyle& style) {
  if (!frame.text || !frame.text->IsReady()) return state.SkipWithError("no fonts");
  int tick = 0;
  for (auto _ : state) {
    frame.display.BeginFrame(eng::Color::FromHex("#1E2A44"));
    for (int i = 0; i < kBricks; ++i) {
      frame.painter->FillRoundedRect(BrickRect(i), 8, eng::Color::FromHex("#E8505B"));
      const int number = i % 10 == 0 ? 500 - tick % 400 : i * 3 + 1;
      frame.text->DrawText(std::to_string(number), BrickRect(i), style);
    }
    frame.display.EndFrame();
    ++tick;
  }
}

void BM_BricksWithNumbers(benchmark::State& state) {
  Frame frame;
  DrawBrickFrames(state, frame, {.size = 26, .bold = true});
}
BENCHMARK(BM_BricksWithNumbers)->Unit(benchmark::kMillisecond);

/// The brick plates with their shadowed numbers as the game draws them, straight into the software
/// frame: the numbers rendered as runs and blitted by the renderer (0), or from glyph atlases (1).
void BM_BricksWithNumbersStraight(benchmark::State& state) {
  Frame frame(true);
  eng::TextStyle style{.size = 26, .bold = true, .shrinkToFit = true};
  style.shadowOffset = {0, 3};
  style.shadowColor = eng::Color{0, 0, 0, 0.55f};
  style.numberFromAtlas = state.range(0) == 1;
  DrawBrickFrames(state, frame, style);
}
BENCHMARK(BM_BricksWithNumbersStraight)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
