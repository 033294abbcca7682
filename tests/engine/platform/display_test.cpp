#include "engine/platform/Display.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Painter.h"
#include "engine/platform/TextRenderer.h"
#include "engine/services/LogCapture.h"
#include "tests/support/HeadlessShot.h"
#include "tests/support/PngImage.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

using eng::Color;
using eng::Display;
using eng::Painter;
using eng::Rect;
using eng::Vec2;
using testsupport::PngImage;
using testsupport::Rgba;

const Color kBackground = Color::FromHex("#102030");
const Rgba kBackgroundPixel{0x10, 0x20, 0x30, 255};

::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 2) {
  return testsupport::PixelNear(actual, expected, tolerance, /*compareAlpha=*/true);
}

// A 200x160 headless frame, cleared to the background, whose picture is read back from a PNG.
class HeadlessFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shot.Opened());
    painter = &shot.painter();
    display.BeginFrame(kBackground);
  }

  PngImage Shoot() { return shot.Shoot(); }

  testsupport::HeadlessShot shot{{200, 160}};
  Display& display = shot.display();
  Painter* painter = nullptr;
  const testsupport::TempDir& dir = shot.dir();
};

TEST_F(HeadlessFrame, FilledRectHasCrispEdgesAndRoundedRectCutsItsCorners) {
  painter->FillRect({10, 10, 50, 40}, Color::FromHex("#FF0000"));
  painter->FillRoundedRect({100, 20, 80, 60}, 20, Color::FromHex("#00FF00"));
  const PngImage image = Shoot();
  ASSERT_EQ(image.Width(), 200);
  ASSERT_EQ(image.Height(), 160);

  EXPECT_TRUE(Near(image.At(30, 30), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(image.At(10, 10), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(image.At(59, 49), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(image.At(60, 30), kBackgroundPixel, 0));
  EXPECT_TRUE(Near(image.At(9, 30), kBackgroundPixel, 0));
  EXPECT_TRUE(Near(image.At(5, 5), kBackgroundPixel, 0));

  EXPECT_TRUE(Near(image.At(140, 50), {0, 255, 0, 255}));  // middle
  EXPECT_TRUE(Near(image.At(140, 21), {0, 255, 0, 255}));  // top edge, between the corners
  EXPECT_TRUE(Near(image.At(101, 50), {0, 255, 0, 255}));  // left edge
  EXPECT_TRUE(Near(image.At(102, 22), kBackgroundPixel, 0));  // outside the top-left arc
  EXPECT_TRUE(Near(image.At(177, 77), kBackgroundPixel, 0));  // outside the bottom-right arc
}

// An opaque rounded plate is filled as a plain rect inside a band of triangles, a see-through one
// as a fan of triangles: either way every pixel well inside the outline is filled and every pixel
// well outside it is not (the soft edge and the snap to whole pixels take a pixel and a half), at
// any size, place and radius.
TEST_F(HeadlessFrame, RoundedPlatesCoverTheirOutlineWhetherOpaqueOrSeeThrough) {
  const Color white = Color::FromHex("#FFFFFF");
  std::mt19937 rng(20241224u);
  std::uniform_real_distribution<float> where(-5, 150), size(2, 90), share(0, 0.6f);
  auto distance = [](Rect r, float radius, float px, float py) {  // signed, to the rounded outline
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    const float qx = std::fabs(px - cx) - (r.w / 2 - radius), qy = std::fabs(py - cy) - (r.h / 2 - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
  for (int round = 0; round < 60; ++round) {
    const Rect plate{where(rng), where(rng), size(rng), size(rng)};
    const float radius = round % 5 == 0 ? 0 : share(rng) * std::min(plate.w, plate.h);
    const Color color = round % 2 == 0 ? white : white.WithAlpha(254.0f / 255);
    display.BeginFrame(Color::FromHex("#000000"));
    painter->FillRoundedRect(plate, radius, color);
    const PngImage image = Shoot();
    int holes = 0, spills = 0;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 200; ++x) {
        const float d = distance(plate, radius, x + 0.5f, y + 0.5f);
        const int level = image.At(x, y).r;
        if (d < -1.5f && level < 250) ++holes;
        if (d > 1.5f && level > 5) ++spills;
      }
    EXPECT_EQ(holes + spills, 0) << (color.a < 1 ? "see-through" : "opaque") << " plate " << plate.x << "," << plate.y
                                 << " " << plate.w << "x" << plate.h << " radius " << radius << ": " << holes
                                 << " holes, " << spills << " spills";
  }
}

TEST_F(HeadlessFrame, CirclesAndTurnedSquares) {
  painter->FillCircle({50, 110}, 20, Color::FromHex("#FFFFFF"));
  painter->StrokeCircle({50, 110}, 35, 4, Color::FromHex("#FF0000"));
  // A square turned 45 degrees about its centre is a diamond.
  painter->FillRect({140, 90, 30, 30}, Color::FromHex("#FFFF00"), {{155, 105}, 45});
  const PngImage image = Shoot();

  EXPECT_TRUE(Near(image.At(50, 110), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(image.At(62, 122), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(image.At(75, 110), kBackgroundPixel, 0));  // between disc and ring
  EXPECT_TRUE(Near(image.At(85, 110), {255, 0, 0, 255}));     // on the ring
  EXPECT_TRUE(Near(image.At(50, 110 - 35), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(image.At(50, 110 - 41), kBackgroundPixel, 0));

  EXPECT_TRUE(Near(image.At(155, 105), {255, 255, 0, 255}));
  EXPECT_TRUE(Near(image.At(155, 87), {255, 255, 0, 255}));     // the diamond's top reaches above the square
  EXPECT_TRUE(Near(image.At(142, 92), kBackgroundPixel, 0));    // the square's corner is gone
}

// Every pixel well inside a shape is filled and every pixel well outside is not, for shapes whose
// corners line up on pixel axes (turns of 45 and 135 degrees) and circles of many sizes.
TEST_F(HeadlessFrame, ShapesCoverTheirAreaAtAnyTurnAndSize) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::function<float(Vec2)> distanceOutside;  // below 0 inside
  };
  const Vec2 centre{100.5f, 80};
  const Color white = Color::FromHex("#FFFFFF");
  std::vector<Case> cases;
  for (float degrees : {0.0f, 30.0f, 45.0f, 90.0f, 135.0f, 225.0f, 315.0f}) {
    cases.push_back({"turned square", [=, this] { painter->FillRect({85.5f, 65, 30, 30}, white, {centre, degrees}); },
                     [=](Vec2 q) {
                       const Vec2 local = eng::Rotate(q - centre, -degrees);
                       return std::max(std::fabs(local.x), std::fabs(local.y)) - 15;
                     }});
  }
  for (float radius : {3.0f, 9.5f, 24.0f, 66.5f}) {
    cases.push_back({"circle", [=, this] { painter->FillCircle(centre, radius, white); },
                     [=](Vec2 q) { return (q - centre).Length() - radius; }});
  }
  for (const Case& c : cases) {
    for (bool soft : {false, true}) {
      display.BeginFrame(eng::colors::kBlack);
      painter->SetSoftEdges(soft);
      c.draw();
      const PngImage image = Shoot();
      int wrong = 0;
      for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
          const float outside = c.distanceOutside({x + 0.5f, y + 0.5f});
          const int level = image.At(x, y).g;
          wrong += (outside < -1.2f && level < 200) || (outside > 1.2f && level > 50);
        }
      EXPECT_EQ(wrong, 0) << c.name << (soft ? " with soft edges" : " with hard edges");
    }
  }
}

// A batch of discs draws the same picture as one FillCircle per disc, in order, whatever their
// sizes (small ones from a cached mask, large ones as shapes), colours, overlaps, the clip, the
// global alpha and the edge style; and so does a painter that writes discs straight into the
// software frame, beside one that hands the renderer tinted textures.
TEST_F(HeadlessFrame, DiscBatchesLookLikeOneCircleAtATime) {
  using eng::Disc;
  struct Case {
    const char* name;
    std::vector<Disc> discs;
    bool soft = true;
    Rect clip{};  // none when empty
    float alpha = 1;
  };
  const Color white = Color::FromHex("#FFFFFF"), red = Color::FromHex("#E04030");
  const Color seeThrough = Color::FromHex("#30C0FF").WithAlpha(0.45f);
  std::vector<Disc> volley;  // a stream of overlapping balls of two sizes and colours
  for (int i = 0; i < 40; ++i)
    volley.push_back({{12.3f + 4.4f * i, 20.7f + 3.1f * i}, i % 3 ? 6.0f : 7.25f, i % 2 ? white : seeThrough});
  std::vector<Disc> sizes;  // fractional centres, radii across and beyond the cached range
  for (float radius : {0.4f, 1.0f, 2.6f, 5.5f, 11.75f, 30.0f, 47.9f, 55.0f})
    sizes.push_back({{20 + radius * 2.7f, 80.35f + radius * 0.4f}, radius, red});
  std::vector<Disc> skipped{{{50, 50}, 0, white}, {{60, 60}, -3, white}, {{70, 70}, 8, eng::colors::kClear}};
  const std::vector<Case> cases{
      {"a volley", volley},
      {"a volley with hard edges", volley, false},
      {"a volley under a clip", volley, true, {30.5f, 25, 90, 60}},
      {"a volley faded", volley, true, {}, 0.5f},
      {"many sizes", sizes},
      {"many sizes with hard edges", sizes, false},
      {"nothing to draw", skipped},
  };
  Painter straight(display.Renderer(), display.SoftwareFrame());
  // SDL's blends round down (some by 256ths) at every layer, so a stack of overlapping see-through
  // rims drifts a few levels from the straight fill's, which keeps an opaque frame opaque.
  constexpr int kBlendRounding = 4;
  enum class Way { OneByOne, Batched, Straight, StraightBatched };
  auto draw = [&](const Case& c, Way way) {
    display.BeginFrame(kBackground);
    Painter* painter = way == Way::Straight || way == Way::StraightBatched ? &straight : this->painter;
    const bool batched = way == Way::Batched || way == Way::StraightBatched;
    painter->SetSoftEdges(c.soft);
    if (c.clip.w > 0) painter->PushClip(c.clip);
    painter->PushAlpha(c.alpha);
    if (batched) {
      painter->FillDiscs(c.discs);
    } else {
      for (const Disc& d : c.discs) painter->FillCircle(d.center, d.radius, d.color);
    }
    painter->PopAlpha();
    if (c.clip.w > 0) painter->PopClip();
    painter->SetSoftEdges(true);
    return Shoot();
  };
  for (const Case& c : cases) {
    const PngImage one = draw(c, Way::OneByOne);
    for (Way way : {Way::Batched, Way::Straight, Way::StraightBatched}) {
      const PngImage other = draw(c, way);
      ASSERT_EQ(one.Width(), other.Width());
      int different = 0;
      for (int y = 0; y < one.Height(); ++y)
        for (int x = 0; x < one.Width(); ++x) different += !Near(other.At(x, y), one.At(x, y), kBlendRounding);
      EXPECT_EQ(different, 0) << c.name << ", drawn " << static_cast<int>(way);
    }
  }
}

// An opaque disc whose mask square lies wholly inside the clip takes a faster way into the software
// frame than one the clip cuts; a clip that cuts only the square's empty margin takes the slower
// way, and the two pictures agree to the bit, whatever the size and wherever the centre.
TEST_F(HeadlessFrame, StraightDiscsInsideTheClipLookLikeClippedOnes) {
  using eng::Disc;
  const Color white = Color::FromHex("#FFFFFF"), red = Color::FromHex("#E04030");
  std::vector<Disc> discs;  // overlapping, fractional centres, across the cached radii
  const float radii[] = {0.4f, 1.0f, 1.3f, 2.6f, 5.5f, 9.0f, 9.25f, 12.0f, 18.75f, 30.0f, 47.9f};
  for (int i = 0; i < 33; ++i)
    discs.push_back({{24.3f + 4.6f * i, 50.55f + 2.35f * (i % 5)}, radii[i % std::size(radii)], i % 2 ? white : red});
  Painter straight(display.Renderer(), display.SoftwareFrame());
  eng::DiscSpans spans;
  auto draw = [&](bool cutMargins) {
    display.BeginFrame(kBackground);
    for (const Disc& disc : discs) {
      const int size = spans.MaskFor(disc.radius).size;
      const Vec2 at = eng::DiscSpans::Placement(disc.center, size);
      if (cutMargins) straight.PushClip({at.x + 1, at.y + 1, static_cast<float>(size - 2), static_cast<float>(size - 2)});
      straight.FillDiscs({&disc, 1});
      if (cutMargins) straight.PopClip();
    }
    return Shoot();
  };
  const PngImage whole = draw(false), cut = draw(true);
  int different = 0;
  for (int y = 0; y < whole.Height(); ++y)
    for (int x = 0; x < whole.Width(); ++x) different += !Near(cut.At(x, y), whole.At(x, y), 0);
  EXPECT_EQ(different, 0);
}

// A kept frame whose draws are the last one's leaves the picture as it is; any change to a draw,
// to the clear colour or to a texture drawn makes the frame again, on the software frame from a
// copy of what lies before a draw that keeps changing, and the picture is always the one its
// draws make from scratch.
TEST_F(HeadlessFrame, AKeptFrameIsDrawnOnlyWhenItsDrawsChange) {
  const Color white = Color::FromHex("#FFFFFF"), red = Color::FromHex("#FF0000");
  const eng::Disc volley[] = {{{60, 60}, 6, white}, {{70, 64}, 6, red}};
  auto scene = [&](Painter& p, Color plate, Vec2 ball) {
    p.PushClip({0, 0, 200, 160});
    p.PushAlpha(0.9f);
    p.FillRoundedRect({10, 10, 80, 40}, 8, plate);
    p.PopAlpha();
    p.FillDiscs(volley);
    p.PushClip({100, 60, 90, 90});
    p.SetSoftEdges(false);
    p.FillCircle(ball, 5, white);
    p.SetSoftEdges(true);
    p.PopClip();
    p.FillCircle({20, 140}, 9, red);
    for (int k = 0; k < 6; ++k)  // overlapping balls, an object at a time
      p.FillCircle({30.0f + 4.5f * k, 100.25f}, k % 3 ? 5.0f : 5.5f, k % 2 ? white : red.WithAlpha(0.5f));
    p.PopClip();
  };
  Display reference;
  ASSERT_TRUE(reference.Open({.width = 200, .height = 160, .headless = true}));
  Painter referencePlain(reference.Renderer()), referenceStraight(reference.Renderer(), reference.SoftwareFrame());
  struct Step {
    const char* what;
    Color clear, plate;
    Vec2 ball;
    bool textureGone = false;
    bool drawn = true;
  };
  const Step steps[] = {
      {"the first frame", kBackground, red, {150, 100}},
      {"the same draws", kBackground, red, {150, 100}, false, false},
      {"a ball moved", kBackground, red, {151, 100}},
      {"the ball moved again", kBackground, red, {153, 102}},
      {"and again", kBackground, red, {156, 105}},
      {"and once more", kBackground, red, {160, 110}},
      {"a plate changed colour", kBackground, white, {160, 110}},
      {"the same again", kBackground, white, {160, 110}, false, false},
      {"the ball moved after it", kBackground, white, {161, 111}},
      {"a texture gone", kBackground, white, {161, 111}, true},
      {"another clear colour", eng::colors::kBlack, white, {161, 111}},
      {"the ball moved on the new colour", eng::colors::kBlack, white, {150, 100}},
  };
  for (bool straight : {false, true}) {
    Painter kept(display.Renderer(), straight ? display.SoftwareFrame() : nullptr);
    Painter& referencePainter = straight ? referenceStraight : referencePlain;
    for (const Step& step : steps) {
      const std::string what = std::string(step.what) + (straight ? ", straight into the frame" : "");
      if (step.textureGone) Painter::NoteTextureChange();
      display.BeginKeptFrame();
      kept.BeginFrame(step.clear);
      scene(kept, step.plate, step.ball);
      kept.EndFrame();
      EXPECT_EQ(kept.LastFrameDrawn(), step.drawn) << what;
      const PngImage picture = Shoot();
      reference.BeginFrame(step.clear);
      scene(referencePainter, step.plate, step.ball);
      reference.EndFrame();
      const auto path = dir / "reference.png";
      ASSERT_TRUE(reference.SaveScreenshot(path.string()));
      const PngImage made(path);
      int different = 0;
      for (int y = 0; y < made.Height(); ++y)
        for (int x = 0; x < made.Width(); ++x) different += !Near(picture.At(x, y), made.At(x, y), 0);
      EXPECT_EQ(different, 0) << what;
    }
  }
}

// Text runs dropped from a full cache in the middle of a kept frame are still drawn by it.
TEST_F(HeadlessFrame, AKeptFrameDrawsTextRunsTheCacheDroppedMeanwhile) {
  eng::TextRenderer text(*painter, 1);
  if (!text.IsReady()) GTEST_SKIP() << "no fonts";
  display.BeginKeptFrame();
  painter->BeginFrame(kBackground);
  text.DrawText("11", {10, 10, 80, 60}, {.size = 40});
  text.DrawText("22", {110, 10, 80, 60}, {.size = 40});
  painter->EndFrame();
  const PngImage image = Shoot();
  auto inked = [&](int left, int right) {
    int n = 0;
    for (int y = 10; y < 70; ++y)
      for (int x = left; x < right; ++x) n += !Near(image.At(x, y), kBackgroundPixel, 30);
    return n;
  };
  EXPECT_GT(inked(10, 90), 50);
  EXPECT_GT(inked(110, 190), 50);
}

// A rounded plate written straight into the software frame covers what the renderer's triangles
// cover, the same colour inside and outside its outline, and its edge is the exact coverage of a
// pixel-wide soft rim (the renderer's sits up to half a pixel off, as its triangles snap to pixels).
TEST_F(HeadlessFrame, StraightPlatesLookLikeTheRenderersOwn) {
  struct Case {
    const char* name;
    Rect plate;
    float radius;
    Color color;
    bool soft = true;
    Rect clip{};  // none when empty
    float alpha = 1;
  };
  const Color red = Color::FromHex("#E04030"), seeThrough = Color::FromHex("#30C0FF").WithAlpha(0.5f);
  const Case cases[] = {
      {"a square brick", {20, 20, 60, 60}, 8, red},
      {"a wide bar at fractions of a pixel", {10.3f, 90.6f, 170.5f, 30.2f}, 14.7f, red},
      {"a see-through panel", {15.5f, 12.25f, 150, 120}, 24, seeThrough},
      {"a faded pill", {30, 60, 140, 40}, 20, red, true, {}, 0.6f},
      {"a square corner", {40, 30, 90, 70}, 0, red},
      {"hard edges", {25.4f, 18.8f, 120, 90}, 18, red, false},
      {"under a clip", {5, 5, 190, 150}, 30, seeThrough, true, {50.5f, 20, 80, 200}},
  };
  Painter straight(display.Renderer(), display.SoftwareFrame());
  auto draw = [&](Painter& p, const Case& c) {
    display.BeginFrame(kBackground);
    p.SetSoftEdges(c.soft);
    if (c.clip.w > 0) p.PushClip(c.clip);
    p.PushAlpha(c.alpha);
    p.FillRoundedRect(c.plate, c.radius, c.color);
    p.PopAlpha();
    if (c.clip.w > 0) p.PopClip();
    p.SetSoftEdges(true);
    return Shoot();
  };
  for (const Case& c : cases) {
    const PngImage theirs = draw(*painter, c), ours = draw(straight, c);
    const float hx = c.plate.w / 2, hy = c.plate.h / 2;
    auto distance = [&](float x, float y) {  // to the outline, below 0 inside
      const float qx = std::fabs(x - c.plate.x - hx) - (hx - c.radius), qy = std::fabs(y - c.plate.y - hy) - (hy - c.radius);
      return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - c.radius;
    };
    auto inClip = [&](float x, float y) {  // the clip taken outwards to whole pixels
      return c.clip.w <= 0 || (x >= std::floor(c.clip.x) && x < std::ceil(c.clip.x + c.clip.w) &&
                               y >= std::floor(c.clip.y) && y < std::ceil(c.clip.y + c.clip.h));
    };
    int wrong = 0;
    for (int y = 0; y < ours.Height(); ++y)
      for (int x = 0; x < ours.Width(); ++x) {
        const float d = distance(x + 0.5f, y + 0.5f);
        const float covered = !inClip(x + 0.5f, y + 0.5f) ? 0.0f : c.soft ? std::clamp(0.5f - d, 0.0f, 1.0f) : d <= 0;
        const float a = covered * c.color.a * c.alpha;
        auto mix = [a](int back, float front) { return static_cast<int>(std::lround(back * (1 - a) + front * 255 * a)); };
        const Rgba expected{mix(kBackgroundPixel.r, c.color.r), mix(kBackgroundPixel.g, c.color.g),
                            mix(kBackgroundPixel.b, c.color.b), 255};
        wrong += !Near(ours.At(x, y), expected, 3);
        if (std::fabs(d) >= 1.5f) wrong += !Near(ours.At(x, y), theirs.At(x, y), 2);
      }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST_F(HeadlessFrame, LinesDashesAndDots) {
  const Color white = Color::FromHex("#FFFFFF");
  painter->DrawLine({10, 20}, {190, 20}, 4, white);
  const Vec2 dashed[] = {{10, 60}, {190, 60}};
  painter->DrawDashedLine(dashed, 4, 10, 10, white);
  const Vec2 dotted[] = {{10, 100}, {100, 100}, {100, 150}};
  painter->DrawDottedLine(dotted, 3, 20, white);
  painter->FillTriangle({150, 140}, {190, 140}, {170, 100}, white);
  const PngImage image = Shoot();

  EXPECT_TRUE(Near(image.At(100, 20), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(image.At(100, 24), kBackgroundPixel, 0));

  EXPECT_TRUE(Near(image.At(15, 60), {255, 255, 255, 255}));  // first dash 10..20
  EXPECT_TRUE(Near(image.At(25, 60), kBackgroundPixel, 0));   // gap 20..30
  EXPECT_TRUE(Near(image.At(35, 60), {255, 255, 255, 255}));

  EXPECT_TRUE(Near(image.At(10, 100), {255, 255, 255, 255}));  // a dot on the start
  EXPECT_TRUE(Near(image.At(20, 100), kBackgroundPixel, 0));
  EXPECT_TRUE(Near(image.At(30, 100), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(image.At(100, 110), {255, 255, 255, 255}));  // spacing runs on round the corner

  EXPECT_TRUE(Near(image.At(170, 130), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(image.At(155, 105), kBackgroundPixel, 0));
}

TEST_F(HeadlessFrame, ClipAndGlobalAlphaNestAndUnwind) {
  painter->PushClip({0, 0, 100, 160});
  painter->PushClip({50, 0, 100, 80});  // intersects to x 50..100, y 0..80
  painter->FillRect({0, 0, 200, 160}, Color::FromHex("#FFFFFF"));
  painter->PopClip();
  painter->PushAlpha(0.5f);
  painter->FillRect({0, 100, 200, 20}, Color::FromHex("#FFFFFF"));  // clipped to x < 100, half strength
  painter->PopAlpha();
  painter->PopClip();
  painter->PushClip({10, 10, 0, 0});  // empty: nothing may be drawn
  painter->FillRect({0, 0, 200, 160}, Color::FromHex("#FF0000"));
  painter->PopClip();
  const PngImage image = Shoot();

  EXPECT_TRUE(Near(image.At(75, 40), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(image.At(25, 40), kBackgroundPixel, 0));
  EXPECT_TRUE(Near(image.At(125, 40), kBackgroundPixel, 0));
  EXPECT_TRUE(Near(image.At(75, 90), kBackgroundPixel, 0));
  const Rgba half{(0x10 + 255) / 2, (0x20 + 255) / 2, (0x30 + 255) / 2, 255};
  EXPECT_TRUE(Near(image.At(50, 110), half));
  EXPECT_TRUE(Near(image.At(150, 110), kBackgroundPixel, 0));
}

TEST_F(HeadlessFrame, ScreenshotToAnUnwritablePathFailsWithALogLine) {
  eng::LogCapture capture;
  display.EndFrame();
  EXPECT_FALSE(display.SaveScreenshot((dir / "missing-folder" / "frame.png").string()));
  EXPECT_EQ(capture.CountAt(eng::LogLevel::Error), 1u);
}

TEST(Display, WindowFollowsAResize) {
  Display display;
  ASSERT_TRUE(display.Open({.width = 300, .height = 400}));
  EXPECT_FALSE(display.IsHeadless());
  EXPECT_EQ(display.PixelSize(), (eng::IntSize{300, 400}));
  SDL_SetWindowSize(display.Window(), 240, 320);
  SDL_PumpEvents();
  display.BeginFrame(kBackground);
  EXPECT_EQ(display.PixelSize(), (eng::IntSize{240, 320}));
  display.EndFrame();
}

TEST(Display, UnknownVideoDriverFailsWithALogLine) {
  const testsupport::ScopedEnv noDriver("SDL_VIDEODRIVER", "no-such-driver");
  eng::LogCapture capture;
  Display display;
  EXPECT_FALSE(display.Open({}));
  EXPECT_FALSE(display.IsOpen());
  EXPECT_EQ(capture.CountAt(eng::LogLevel::Error), 1u);
}

}  // namespace

namespace {

// No screen to open a window on: the player is told so and pointed to --headless instead of a
// window that runs unseen.
TEST(Display, WithoutAScreenAWindowIsRefusedAndHeadlessIsNamed) {
  struct Case {
    const char* name;
    const char* x11;
  };
  // No desktop session at all, and one that names a screen SDL cannot reach.
  for (const Case& c : {Case{"no session", ""}, Case{"unreachable screen", ":987"}}) {
    SCOPED_TRACE(c.name);
    const testsupport::ScopedEnv anyDriver("SDL_VIDEODRIVER", "");
    const testsupport::ScopedEnv x11("DISPLAY", c.x11);
    const testsupport::ScopedEnv wayland("WAYLAND_DISPLAY", "");
    eng::LogCapture capture;
    Display display;
    EXPECT_FALSE(display.Open({}));
    EXPECT_FALSE(display.IsOpen());
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error,
                                 "Display: no display was found; run with --headless to play without a window"));
    // Headless needs no screen.
    EXPECT_TRUE(display.Open({.headless = true}));
  }
}

}  // namespace
