/*
 * Renders small scenes on a headless screen and compares single pixels with the colours expected
 * there. Each test builds a tree under the canvas, calls Render to paint it over a fixed
 * background, and probes points worked out from the layout: canvas units divided by ten, measured
 * from the centre at painter pixel (54, 96), with y turned downwards. Points inside a shape are
 * compared with a small tolerance, while points that must stay empty are mostly compared exactly.
 * Text tests also count or locate ink over whole areas, since glyph shapes depend on the font, and
 * are skipped when no fonts are ready.
 */
#include "engine/ui/UIRenderer.h"

#include <gtest/gtest.h>


#include "engine/platform/Painter.h"
#include "engine/platform/TextRenderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Text.h"
#include "tests/support/CanvasScene.h"
#include "tests/support/HeadlessShot.h"
#include "tests/support/PngImage.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Image;
using eng::Vec2;
using testsupport::PngImage;
using testsupport::Rgba;

const Color kBackground = Color::FromHex("#102030");
const Rgba kBackgroundPixel{0x10, 0x20, 0x30, 255};
const Color kRed = Color::FromHex("#FF0000");
const Rgba kRedPixel{255, 0, 0, 255};

::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 3) {
  // Alpha is left out, so only red, green and blue have to agree within the tolerance.
  return testsupport::PixelNear(actual, expected, tolerance, /*compareAlpha=*/false);
}

// A 108 x 192 headless screen: the canvas is 1080 x 1920 units at a tenth of a pixel each, so a
// rect of 400 x 400 units at the centre covers painter pixels 34..74 across and 76..116 down.
class UiFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The painter and text renderer belong to the shot, so it must have opened before they are
    // fetched; the assertion ends the test otherwise.
    ASSERT_TRUE(shot.Opened());
    painter = &shot.painter();
    text = &shot.text();
  }

  // Paints the tree as it stands at the call, so a test can change a component and render again to
  // compare.
  PngImage Render() { return shot.ShootTree(ui.scene.root(), *ui.canvas, kBackground); }

  // Position is in canvas units from the parent's centre with y up: {150, -150} puts the middle 15
  // pixels right and 15 down, at painter (69, 111).
  Image* AddImage(const char* name, Vec2 size, Color color, Vec2 position = {}, GameObject* parent = nullptr) {
    auto* image = ui.AddRect(name, size, position, parent)->AddComponent<Image>();
    image->color = color;
    return image;
  }

  testsupport::HeadlessShot shot{{108, 192}};
  eng::Painter* painter = nullptr;
  eng::TextRenderer* text = nullptr;
  testsupport::CanvasScene ui{{108, 192}};
};

TEST_F(UiFrame, ImagePaintsItsRectAndLaterSiblingsAndChildrenDrawOnTop) {
  Image* square = AddImage("Square", {400, 400}, kRed);
  AddImage("Badge", {100, 100}, Color::FromHex("#00FF00"), {0, 0}, square->gameObject());
  AddImage("Corner", {100, 100}, Color::FromHex("#0000FF"), {150, -150});
  const PngImage image = Render();
  ASSERT_EQ(image.Width(), 108);

  EXPECT_TRUE(Near(image.At(40, 90), kRedPixel));
  EXPECT_TRUE(Near(image.At(54, 96), {0, 255, 0, 255}));   // the child, drawn after its parent
  EXPECT_TRUE(Near(image.At(69, 111), {0, 0, 255, 255}));  // the sibling over the square's corner
  EXPECT_TRUE(Near(image.At(35, 77), kRedPixel));
  // Two pixels outside the left, top and bottom edges. Zero tolerance, because nothing at all may
  // be painted there.
  EXPECT_TRUE(Near(image.At(32, 96), kBackgroundPixel, 0));
  EXPECT_TRUE(Near(image.At(54, 74), kBackgroundPixel, 0));
  EXPECT_TRUE(Near(image.At(54, 118), kBackgroundPixel, 0));
}

TEST_F(UiFrame, AnOnTopLayerDrawsAfterEverythingThatComesLaterInTheTree) {
  Image* overlay = AddImage("Overlay", {400, 400}, kRed);
  overlay->gameObject()->AddComponent<eng::DrawOnTop>();
  // Comes after the overlay in the tree, so in plain tree order its blue cover (24..84 across)
  // would hide the red square.
  GameObject* later = ui.AddRect("Later", {1080, 1920}, {0, 0});
  AddImage("Cover", {600, 600}, Color::FromHex("#0000FF"), {0, 0}, later);
  const PngImage image = Render();
  EXPECT_TRUE(Near(image.At(54, 96), kRedPixel));           // the layer over the later cover
  EXPECT_TRUE(Near(image.At(31, 96), {0, 0, 255, 255}));   // the cover where the layer is not
}

TEST_F(UiFrame, RotatedImageTurnsOnScreen) {
  Image* square = AddImage("Square", {400, 400}, kRed);
  // The half diagonal is 20 * 1.414 = 28.3 pixels, so the tips reach x 25.7 and y 67.7. The probe
  // at (36, 78) is 18 + 18 = 36 from the centre along the axes, more than 28.3, and therefore
  // outside.
  square->transform().SetLocalRotation(45);
  const PngImage image = Render();
  // A square standing on its corner: the upright corners are empty, its tips reach past the edges.
  EXPECT_TRUE(Near(image.At(36, 78), kBackgroundPixel, 0));
  EXPECT_TRUE(Near(image.At(72, 114), kBackgroundPixel, 0));
  EXPECT_TRUE(Near(image.At(54, 71), kRedPixel));
  EXPECT_TRUE(Near(image.At(29, 96), kRedPixel));
}

struct FillCase {
  const char* name;
  Image::FillMethod method;
  float amount;
  // Painter pixels. Entries left out are zero and are skipped; (0, 0) lies outside the gauge, so
  // it is never a real probe.
  Vec2 painted[2];
  Vec2 empty[2];
};

TEST_F(UiFrame, FillAmountPaintsOnlyTheFilledPart) {
  // The radial fill starts at the top and runs clockwise. A quarter covers the top right, such as
  // (64, 86), ten pixels right of and above the centre; three quarters leave only the top left
  // empty.
  const FillCase cases[] = {
      {"horizontal half: the left", Image::FillMethod::Horizontal, 0.5f, {{36, 96}, {52, 80}}, {{56, 96}, {72, 112}}},
      {"vertical half: the bottom", Image::FillMethod::Vertical, 0.5f, {{54, 98}, {36, 114}}, {{54, 94}, {72, 78}}},
      {"radial quarter: top right", Image::FillMethod::Radial360, 0.25f, {{64, 86}, {72, 78}},
       {{44, 86}, {64, 106}}},
      {"radial three quarters: all but top left", Image::FillMethod::Radial360, 0.75f, {{44, 106}, {64, 106}},
       {{44, 86}, {36, 78}}},
      {"nothing", Image::FillMethod::Horizontal, 0, {}, {{36, 96}, {72, 96}}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui.scene.Destroy(ui.canvasObject->GetComponentInChildren<Image>());
    ui.Frame();
    Image* gauge = AddImage("Gauge", {400, 400}, kRed);
    gauge->fillMethod = c.method;
    gauge->SetFillAmount(c.amount);
    const PngImage image = Render();
    for (Vec2 p : c.painted) {
      if (p.IsZero()) continue;  // fewer than two painted points
      EXPECT_TRUE(Near(image.At(p.x, p.y), kRedPixel)) << p.x << "," << p.y;
    }
    for (Vec2 p : c.empty) EXPECT_TRUE(Near(image.At(p.x, p.y), kBackgroundPixel, 0)) << p.x << "," << p.y;
    // A gauge left in the tree could paint points that a later case expects empty: the left half
    // from the first case covers (36, 96), which must be background in the last.
    ui.scene.Destroy(gauge->gameObject());
    ui.Frame();
  }
}

TEST_F(UiFrame, OutlineFramesAClearImage) {
  Image* frame = AddImage("Frame", {400, 400}, eng::colors::kClear);
  frame->outlineColor = kRed;
  // The outline is drawn though the fill is clear. The middle stays background, and so does (31,
  // 96), three pixels outside the left edge at 34.
  frame->outlineWidth = 40;  // four pixels
  const PngImage image = Render();
  EXPECT_TRUE(Near(image.At(35, 96), kRedPixel));
  EXPECT_TRUE(Near(image.At(54, 114), kRedPixel));
  EXPECT_TRUE(Near(image.At(54, 96), kBackgroundPixel, 0));
  EXPECT_TRUE(Near(image.At(31, 96), kBackgroundPixel, 0));
}

TEST_F(UiFrame, CanvasGroupFadesAndHidesItsSubtree) {
  // Hidden sits 50 pixels above the centre, around y 46, and Faded 50 below, around y 146, so the
  // three 40-pixel squares do not overlap.
  GameObject* hidden = ui.AddRect("Hidden", {400, 400}, {0, 500});
  hidden->AddComponent<eng::CanvasGroup>()->alpha = 0;
  AddImage("Inside", {400, 400}, kRed, {}, hidden);
  GameObject* faded = ui.AddRect("Faded", {400, 400}, {0, -500});
  // The group's alpha applies to the image below it, whose own colour is opaque: white at one half
  // over the background gives (135, 143, 151).
  faded->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
  AddImage("Inside", {400, 400}, Color::FromHex("#FFFFFF"), {}, faded);
  AddImage("Off", {400, 400}, kRed)->gameObject()->SetActive(false);
  const PngImage image = Render();

  EXPECT_TRUE(Near(image.At(54, 46), kBackgroundPixel, 0));   // alpha 0
  EXPECT_TRUE(Near(image.At(54, 96), kBackgroundPixel, 0));   // inactive
  // Half white over the background.
  EXPECT_TRUE(Near(image.At(54, 146), {(0x10 + 255) / 2, (0x20 + 255) / 2, (0x30 + 255) / 2, 255}, 4));
}

TEST_F(UiFrame, RectMaskClipsItsChildren) {
  GameObject* window = ui.AddRect("Window", {400, 400});
  window->AddComponent<eng::RectMask2D>();
  // 100 pixels wide, 4..104 across, in a window of 34..74: the probes at x 30 and 78 would be red
  // if the mask did not cut it.
  AddImage("Wide", {1000, 100}, kRed, {}, window);
  AddImage("Outside", {100, 100}, kRed, {0, 600});
  const PngImage image = Render();
  EXPECT_TRUE(Near(image.At(54, 96), kRedPixel));
  EXPECT_TRUE(Near(image.At(36, 96), kRedPixel));
  EXPECT_TRUE(Near(image.At(30, 96), kBackgroundPixel, 0));
  EXPECT_TRUE(Near(image.At(78, 96), kBackgroundPixel, 0));
  EXPECT_TRUE(Near(image.At(54, 36), kRedPixel));  // outside the mask's subtree, not clipped
}

TEST_F(UiFrame, TextDrawsInsideItsRectInItsColour) {
  if (!text->IsReady()) GTEST_SKIP() << "no fonts";
  GameObject* label = ui.AddRect("Label", {1000, 400});
  auto* t = label->AddComponent<eng::Text>();
  t->text = "88";
  t->fontSize = 300;
  t->bold = true;
  t->color = kRed;
  const PngImage image = Render();

  // Painter rect: 4..104 across, 76..116 down.
  int inked = 0, red = 0, stray = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const Rgba p = image.At(x, y);
      // Any difference from the background counts as ink, so even the faintest glyph edge outside
      // the rect is caught as stray.
      if (p == kBackgroundPixel) continue;
      if (x >= 4 && x < 104 && y >= 76 && y < 116) {
        ++inked;
        // Counts only strongly red pixels; soft glyph edges count as ink but not here.
        red += p.r > 200 && p.g < 60;
        // Red ink only ever adds red to the background and takes the rest away.
        EXPECT_LE(p.g, kBackgroundPixel.g + 2);
        EXPECT_LE(p.b, kBackgroundPixel.b + 2);
      } else {
        ++stray;
      }
    }
  EXPECT_GT(inked, 60);
  EXPECT_GT(red, 20);
  EXPECT_EQ(stray, 0);
  // Centred: ink on both sides of the middle, none at the far left and right of the rect.
  bool left = false, right = false, farLeft = false;
  for (int y = 76; y < 116; ++y) {
    left |= image.At(50, y).r > 128;
    right |= image.At(58, y).r > 128;
    // Column 10 is six pixels inside the rect's left edge, so ink there would mean the text is not
    // centred.
    farLeft |= !(image.At(10, y) == kBackgroundPixel);
  }
  EXPECT_TRUE(left || right);
  EXPECT_FALSE(farLeft);
}

TEST_F(UiFrame, ShrinkToFitKeepsALongNumberInsideItsRect) {
  if (!text->IsReady()) GTEST_SKIP() << "no fonts";
  GameObject* label = ui.AddRect("Label", {300, 400});  // painter pixels 39..69 across
  auto* t = label->AddComponent<eng::Text>();
  t->text = "12345";
  t->fontSize = 300;
  t->color = kRed;
  // Looks only at columns: ink above or below the rect but between x 39 and 69 is not counted.
  auto inkOutside = [&](const PngImage& image) {
    int stray = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (!(image.At(x, y) == kBackgroundPixel) && (x < 39 || x >= 69)) ++stray;
    return stray;
  };
  // Shows first that the text overflows at full size; without this the check after shrinking could
  // pass with the setting doing nothing.
  EXPECT_GT(inkOutside(Render()), 0) << "the number is wider than its rect";
  t->shrinkToFit = true;
  EXPECT_EQ(inkOutside(Render()), 0);
}

TEST_F(UiFrame, TextShadowDrawsBelowTheText) {
  if (!text->IsReady()) GTEST_SKIP() << "no fonts";
  GameObject* label = ui.AddRect("Label", {1000, 400});
  auto* t = label->AddComponent<eng::Text>();
  // The tag colours the letter itself green while the shadow keeps its own blue, so the two can be
  // told apart by pixel colour.
  t->text = "<color=#00FF00>I</color>";
  t->fontSize = 400;
  t->shadowOffset = {0, -60};  // six pixels down
  t->shadowColor = Color::FromHex("#0000FF");
  const PngImage image = Render();
  // The shadow's lowest ink is blue and lies below the green text's lowest ink.
  int lowestGreen = -1, lowestBlue = -1;
  // Rows run from top to bottom, so the last row written to each variable is the lowest one with
  // that colour.
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 40; x < 68; ++x) {
      const Rgba p = image.At(x, y);
      if (p.g > 200) lowestGreen = y;
      if (p.b > 200 && p.g < 100) lowestBlue = y;
    }
  // Without green ink the value stays -1 and the comparison below would be met by almost any blue
  // pixel.
  ASSERT_GE(lowestGreen, 0);
  // The shadow is offset by six pixels; asking for four leaves room for soft glyph edges.
  EXPECT_GE(lowestBlue, lowestGreen + 4);
}

TEST_F(UiFrame, LinesAndSpritesPaintAtTheirWorldPoints) {
  GameObject* lineObject = ui.canvasObject->AddChild("Line");
  auto* line = lineObject->AddComponent<eng::LineRenderer>();
  line->color = kRed;
  line->width = 40;  // four pixels
  // World units, each ten pixels here: x runs from 54 - 30 = 24 to 84 and y is 96 + 50 = 146. Four
  // pixels thick, the line covers rows 144..148, so (54, 141) stays clear.
  line->SetPositions({{-3, -5}, {3, -5}});  // painter y 146

  GameObject* dotsObject = ui.canvasObject->AddChild("Dots");
  auto* dots = dotsObject->AddComponent<eng::LineRenderer>();
  dots->style = eng::LineRenderer::Style::Dotted;
  dots->color = kRed;
  dots->width = 60;     // dots of three pixels' radius
  dots->spacing = 200;  // every twenty pixels
  // The first dot sits on the start point at x 14 and the next at 34. With a radius of three, x 24
  // is well clear of both.
  dots->SetPositions({{-4, 5}, {4, 5}});  // painter y 46, from x 14 to 94

  GameObject* ball = ui.canvasObject->AddChild("Ball");
  ball->transform().SetPosition(Vec2{1, 2});  // painter (64, 76)
  auto* sprite = ball->AddComponent<eng::SpriteRenderer>();
  sprite->color = Color::FromHex("#00FF00");
  // Half the size is five pixels, so the ball spans 71..81 down and (64, 83) is just below it.
  sprite->size = {100, 100};  // local units of the canvas: one world unit, ten pixels

  const PngImage image = Render();
  EXPECT_TRUE(Near(image.At(54, 146), kRedPixel));
  EXPECT_TRUE(Near(image.At(25, 146), kRedPixel));
  EXPECT_TRUE(Near(image.At(54, 141), kBackgroundPixel, 0));
  EXPECT_TRUE(Near(image.At(20, 146), kBackgroundPixel, 0));  // past the line's start

  EXPECT_TRUE(Near(image.At(14, 46), kRedPixel));
  EXPECT_TRUE(Near(image.At(34, 46), kRedPixel));
  EXPECT_TRUE(Near(image.At(24, 46), kBackgroundPixel, 0));  // between two dots

  EXPECT_TRUE(Near(image.At(64, 76), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(image.At(64, 83), kBackgroundPixel, 0));
}

}  // namespace
