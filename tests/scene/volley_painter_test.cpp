#include "scene/VolleyPainter.h"

#include <gtest/gtest.h>

#include "play/BallSystem.h"
#include "play/NewBall.h"
#include "tests/support/CanvasScene.h"
#include "tests/support/HeadlessShot.h"
#include "tests/support/PngImage.h"

namespace {

using eng::Color;
using eng::Vec2;
using testsupport::PngImage;
using testsupport::Rgba;

const Color kBackground = Color::FromHex("#102030");
const Rgba kBackgroundPixel{0x10, 0x20, 0x30, 255};
const Rgba kFacePixel{0, 255, 0, 255};
const Rgba kRingPixel{255, 0, 0, 255};

// A 108 x 192 headless screen, ten pixels a world unit: world (x, y) is painter (54 + 10x, 96 - 10y).
// Balls of 80 canvas units' radius are eight pixels across the middle; a ring reaches 13.6.
struct BallCase {
  const char* what;
  Vec2 at;           // world units
  float scale = 1;
  bool active = true;
  bool doubleLife = false;
  int faceProbe;     // pixels right of the centre that show the face, or -1 for none at all
  bool ring;         // whether a ring shows 12.5 pixels right of the centre
};

TEST(VolleyPainter, DrawsEveryActiveBallOfItsGunWithTheRingsOfThoseHoldingAnExtraLife) {
  testsupport::HeadlessShot shot{{108, 192}};
  ASSERT_TRUE(shot.Opened());
  testsupport::CanvasScene ui{{108, 192}};

  eng::GameObject* gun = ui.canvasObject->AddChild("Gun");
  auto* volley = gun->AddChild("Volley")->AddComponent<game::VolleyPainter>();
  volley->ballRadius = 80;
  volley->faceColor = Color::FromHex("#00FF00");
  volley->ringColor = Color::FromHex("#FF0000");
  gun->AddChild("NotABall");  // a child without a ball script draws nothing

  const BallCase cases[] = {
      {"a plain ball", {-3, 2}, 1, true, false, 6, false},
      {"a ball holding an extra life", {3, 2}, 1, true, true, 6, true},
      {"a split ball, drawn smaller", {0, -7}, game::NewBall::kFakerScale, true, false, 4, false},
      {"a pooled (inactive) ball", {0, -3}, 1, false, true, -1, false},
  };
  game::BallSystem::RegisterTemplate({0.5f, 0});
  for (const BallCase& c : cases) {
    game::NewBall* ball = game::BallSystem::Of(ui.scene).Make();
    ASSERT_NE(ball, nullptr);
    ball->InitForNormal(gun, {1, 1, 1}, {}, nullptr);
    ball->transform().SetPosition(c.at);
    ball->transform().SetLocalScale(c.scale);
    if (c.doubleLife) ball->DoubleLife();
    ball->SetActive(c.active);
  }
  ui.Frame();

  const PngImage image = shot.ShootTree(ui.scene.root(), *ui.canvas, kBackground, "volley");
  ASSERT_GT(image.Width(), 0);

  for (const BallCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int x = 54 + static_cast<int>(10 * c.at.x), y = 96 - static_cast<int>(10 * c.at.y);
    if (c.faceProbe < 0) {
      EXPECT_TRUE(testsupport::PixelNear(image.At(x, y), kBackgroundPixel, 0, false));
    } else {
      EXPECT_TRUE(testsupport::PixelNear(image.At(x, y), kFacePixel, 3, false));
      EXPECT_TRUE(testsupport::PixelNear(image.At(x + c.faceProbe, y), kFacePixel, 3, false));
      // Just past its edge (a full ball's edge for the smaller one) lies the background again.
      const int past = c.scale < 1 ? 8 : 9;
      EXPECT_TRUE(testsupport::PixelNear(image.At(x + past, y), kBackgroundPixel, 3, false));
    }
    const Rgba ringSpot = image.At(x + 12, y);
    EXPECT_TRUE(testsupport::PixelNear(ringSpot, c.ring ? kRingPixel : kBackgroundPixel, 3, false));
  }
}

}  // namespace
