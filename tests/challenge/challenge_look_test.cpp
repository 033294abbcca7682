#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Canvas.h"
#include "scene/Theme.h"
#include "tests/support/ChallengeRun.h"
#include "tests/support/HeadlessShot.h"
#include "tests/support/PngImage.h"
#include "tests/support/SaveSandbox.h"

namespace {

using testsupport::PngImage;
using testsupport::Rgba;

/// The challenge screen drawn headless at 540 x 960 (the run's canvas fit). With
/// BV_CHALLENGE_SHOTS set to a folder, the frames are kept there to be looked at.
class ChallengeLook : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shot.Opened());
    if (const char* keep = std::getenv("BV_CHALLENGE_SHOTS")) shot.keepIn = keep;
  }

  PngImage Render(const std::string& name) {
    return shot.ShootTree(run.scene.root(), *eng::Canvas::Main(), game::theme::kBackground, name);
  }

  /// Pixel of a brick's local point (canvas units from its centre, y up).
  static eng::Vec2 PixelOf(game::NewBrick* brick, eng::Vec2 local) {
    eng::Vec3 world = brick->transform().position();
    const float k = eng::Canvas::kWorldUnitsPerCanvasUnit;
    eng::Vec2 screen = eng::Camera::WorldToScreenPoint({world.x + local.x * k, world.y + local.y * k, world.z});
    return {screen.x, 960 - screen.y};
  }

  static Rgba Pixel(eng::Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f),
            255};
  }

  testsupport::SaveSandbox save;
  testsupport::ChallengeRun run;
  testsupport::HeadlessShot shot{{540, 960}};
};

TEST_F(ChallengeLook, EachTriangleFillsTheHalfOfItsCellAtItsRightAngle) {
  // A diamond and a row of every shape, with pick-ups between them.
  run.SetLevel({{0, 0, 0, -2, 1, -1, 0, 0, 0},
                {1, -1, -2, -3, -4, 0, 2, 3, 8},
                {0, 0, 0, -3, 1, -4, 0, 0, 0},
                {9, 0, 5, 0, 6, 0, 10, 0, 1}},
               {{0, 0, 0, 12, 40, 12, 0, 0, 0},
                {7, 8, 9, 10, 11, 0, 0, 0, 0},
                {0, 0, 0, 3, 250, 3, 0, 0, 0},
                {0, 0, 0, 0, 0, 0, 0, 0, 1}});
  run.ShowGame();
  run.Seconds(0.5f);  // the grow-in has ended
  PngImage frame = Render("challenge_field");
  ASSERT_GT(frame.Width(), 0);

  // The right angle's side of the diagonal shows the face, the other side the field.
  const eng::Vec2 corner[5] = {{0, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int column = 1; column <= 4; ++column) {
    game::NewBrick* brick = run.BrickAt(1, column);
    ASSERT_NE(brick, nullptr);
    ASSERT_EQ(brick->mType, column);
    const eng::Vec2 c = corner[column];
    const eng::Vec2 inFace = PixelOf(brick, {c.x * 30, c.y * 30});
    const eng::Vec2 outside = PixelOf(brick, {-c.x * 30, -c.y * 30});
    EXPECT_TRUE(testsupport::PixelNear(frame.At(static_cast<int>(inFace.x), static_cast<int>(inFace.y)),
                                       Pixel(brick->FaceColor()), 8, false))
        << "shape " << column;
    EXPECT_TRUE(testsupport::PixelNear(frame.At(static_cast<int>(outside.x), static_cast<int>(outside.y)),
                                       Pixel(game::theme::kField), 8, false))
        << "shape " << column;
  }
}

}  // namespace
